#pragma once
// The language of the user's system (what the old program read as its language identifier).
#include <QLocale>

// The system's language, from QLocale::system().
QLocale::Language SystemLanguage();
// Whether the system language is Slovak (the old identifier 1051).
inline bool SystemLanguageSlovak() { return SystemLanguage() == QLocale::Slovak; }
