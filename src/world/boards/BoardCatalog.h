#pragma once

#include <map>

#include "world/boards/ZRAdvertisingBoardData.h"

/// Board records by id, and the remote file that they come from: what the two board managers have in common.
class BoardCatalog {
public:
    /// Downloads and reads the file. A failure changes nothing further, and is not tried again.
    void LoadAdvertisingBoardXml();
    /// Where the download is kept.
    std::string GetXmlPath() const;
    /// Replaces all records. False for a malformed file; the records before the mistake are then kept.
    bool ParseDictionary(std::string_view text);

    /// Always true.
    bool AddAdvertisingBoard(int key, Ref<ZRAdvertisingBoardData> value);
    /// Empty for an unknown id.
    Ref<ZRAdvertisingBoardData> GetAdvertisingBoard(int key) const;

protected:
    enum class Form { Main, Everyday };

    BoardCatalog(Component& manager, Form form, Event<>& loaded) : manager_(manager), form_(form), loaded_(loaded) {}
    ~BoardCatalog() = default;

private:
    std::string_view FileName() const;

    Component& manager_;
    Form form_;
    Event<>& loaded_;
    std::map<int, Ref<ZRAdvertisingBoardData>> AdvertisingBoardDataDic;
};

/// Reads "width|height". A text without the bar leaves both alone; a part that is no integer raises an `Error`.
void ReadVideoSize(std::string_view text, int& width, int& height);
