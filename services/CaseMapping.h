// The standard Unicode simple lower- and upper-case mappings for every BMP character,
// taken from ICU once into flat tables so that a mapping is one array read.
#pragma once

#include <string>
#include <string_view>

namespace zqf {

char16_t SimpleLower(char16_t c);
char16_t SimpleUpper(char16_t c);

std::u16string ToLowerSimple(std::u16string_view text);
std::u16string ToUpperSimple(std::u16string_view text);
void ToLowerSimpleInPlace(std::u16string& text);

}  // namespace zqf
