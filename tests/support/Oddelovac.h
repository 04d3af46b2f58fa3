#pragma once
// The program's decimal separator as a test found it, put back when the test ends: a fixture's
// member, so that a test may choose the separator per case.
#include "platform/text/Text.h"

class ZachovanyOddelovac {
public:
    ZachovanyOddelovac() : puvodni_(ztext::decimalSeparator()) {}
    ~ZachovanyOddelovac() { ztext::setDecimalSeparator(puvodni_); }
    ZachovanyOddelovac(const ZachovanyOddelovac&) = delete;
    ZachovanyOddelovac& operator=(const ZachovanyOddelovac&) = delete;

private:
    QChar puvodni_;
};
