// A text of count distinct words that every default rule keeps ("babab", "babac" ...), ten to a
// line with CR LF, each word once: letters long (5 gives 128,000 words, 6 over two million), a
// vowel (never "i", so no word reads as a Roman numeral) in every other place.
#pragma once

#include <string>

namespace zqf {

inline std::string DistinctWords(int count, int letters = 5) {
    static const char consonants[] = "bcdfghjklmnpqrstvwxz";
    static const char vowels[] = "aeou";
    std::string text;
    for (int n = 0; n < count; ++n) {
        int k = n;
        for (int i = 0; i < letters; ++i) {
            if (i % 2 == 0) {
                text += consonants[k % 20];
                k /= 20;
            } else {
                text += vowels[k % 4];
                k /= 4;
            }
        }
        text += n % 10 == 9 ? "\r\n" : " ";
    }
    return text;
}

}  // namespace zqf
