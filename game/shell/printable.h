// printable.h -- names and lines read from files, made safe to print: a
// damaged file may hold bytes a terminal acts on.
#pragma once

#include <string>

// `text` with every control byte (below 32, and 127), every backslash and
// every byte that is no part of a well-formed UTF-8 character written as
// \xNN, so that it prints as one plain line showing what the file holds.
std::string printable(const std::string& text);

// True when `text` is well-formed UTF-8 (names in other encodings are shown
// through printable).
bool is_utf8(const std::string& text);
