#include "platform/text/Jazyk.h"

QLocale::Language SystemLanguage()
{
    return QLocale::system().language();
}
