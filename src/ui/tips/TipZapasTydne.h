#pragma once
// The tipping window's match-of-the-week page is written on a key sequence typed anywhere in it.
#include <QChar>

// The key sequence H, T, M, L: H always starts it, T, M and L must each follow the letter
// before; after a completed sequence another L completes it again.
class TKlavesyZapasuTydne {
public:
    // True when this key completes the sequence.
    bool Stisk(QChar c);

private:
    int stav_ = 0;
};
