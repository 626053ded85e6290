#pragma once

#include <string_view>

enum class LanguageType;

/// The update screen's own words for an id of the string table. They serve while there is no table, which is just when
/// the user has to be told that the connection failed. Empty for any other id.
std::string_view StandbyText(LanguageType language, int id);
