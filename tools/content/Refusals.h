#pragma once

#include <string>
#include <vector>

namespace Content {

/// What cannot be built, a line for each, so that a build can check every asset before it fails.
class Refusals {
public:
    /// A failure says no more than this many, and how many there are besides.
    static constexpr std::size_t kShown = 50;

    /// Runs `work`, and notes the text of what it raises. True when it raised nothing.
    template <class Work>
    bool Note(Work&& work) {
        try {
            work();
            return true;
        } catch (const std::exception& error) {
            Add(error.what());
            return false;
        }
    }
    void Add(std::string line) { lines_.push_back(std::move(line)); }
    bool Empty() const { return lines_.empty(); }

    /// Unless there are none, raises an `Error` with the lines in order, which puts those of one file together.
    void Raise() const;

private:
    std::vector<std::string> lines_;
};

}  // namespace Content
