/*
 * Finds a wording by a linear search through a constant table, one row for each id and one column
 * for each language. The views it returns point at string literals, so they stay valid for the
 * whole run.
 */
#include "ui/startup/StandbyTexts.h"

#include <algorithm>

#include "localization/LocalizationManager.h"

namespace {

struct Wording {
    int id;
    std::string_view english, chinese, japanese;
};

// Rows are filled by position, so a new one must keep the order English, Chinese, Japanese. A
// "{0}" has to stand in all three, since the caller formats whichever it gets.
constexpr Wording kWordings[] = {
    {250023, "OK", "确定", "OK"},
    {250077, "Leave", "退出", "終了"},
    {600210, "Try again", "重试", "再試行"},
    {600333, "You are on mobile data. Download the update now?", "当前正在使用移动网络，现在下载更新吗？",
     "モバイル通信中です。今すぐ更新をダウンロードしますか？"},
    {600339, "Update", "更新", "アップデート"},
    {600340, "An update of {0} will be downloaded.", "即将下载 {0} 的更新。", "{0} の更新をダウンロードします。"},
    {600341, "No connection", "网络异常", "接続エラー"},
    {600342, "The list of files could not be fetched.", "无法获取文件列表。", "ファイル一覧を取得できませんでした。"},
    {600343, "The update could not be downloaded. Please check your connection.", "更新下载失败，请检查网络。",
     "更新をダウンロードできませんでした。接続を確認してください。"},
    {600355, "Not enough space", "存储空间不足", "空き容量不足"},
    {600356, "Please free some storage for the update.", "请清理存储空间后再更新。",
     "更新のために空き容量を増やしてください。"},
    {600364, "Getting ready…", "正在准备…", "準備しています…"},
    {600365, "Downloading…", "正在下载…", "ダウンロード中…"},
    {600366, "Checking for updates…", "正在检查更新…", "更新を確認しています…"},
};

}  // namespace

std::string_view StandbyText(LanguageType language, int id) {
    const Wording* wording = std::ranges::find(kWordings, id, &Wording::id);
    // The empty view tells the update screen to ask the localization manager instead.
    if (wording == std::end(kWordings)) return {};
    if (language == LanguageType::English) return wording->english;
    // Any language but English and Japanese gets the Chinese wording.
    return language == LanguageType::Japanese ? wording->japanese : wording->chinese;
}
