// SPDX-License-Identifier: MIT
// A locale whose decimal separator is a comma, for tests that show numbers are read and
// printed with a point whatever the locale; null when the machine has none.
#pragma once

#include <locale.h>

inline locale_t CommaLocale()
{
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8", "fr_FR", "ru_RU.UTF-8",
                             "it_IT.UTF-8", "nl_NL.UTF-8"}) {
        locale_t loc = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
        if (loc) return loc;
    }
    return static_cast<locale_t>(nullptr);
}
