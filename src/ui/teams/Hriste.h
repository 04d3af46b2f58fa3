#pragma once
// Players' places on a picture of the playing field, kept on a 0..255 scale in each direction
// so that one stored place fits pictures of any size (and mirrors for the away side).
#include <QPoint>
#include <QString>
#include <vector>

class QLabel;
class QSize;

struct TPoziceHrace {
    int KodHrace = 0;   // -1: a removed entry (it keeps its slot)
    int VSestave = 0;   // order number in a line-up; drawn as "(n)" from 2 on
    int x = 0;          // 0..255 of the picture's width
    int y = 0;          // 0..255 of the picture's height
    QString Popisek = {};  // drawn instead of the short name when set
};

// The drawing point of a place on a picture of w x h pixels; the away side is mirrored
// through the picture's centre.
QPoint BodPozice(int w, int h, int x, int y, bool domaci);
// A pixel of a w x h picture on the 0..255 scale (halves to even, limited to 0..255).
int NaStupnici(int pixel, int size);

class THriste {
public:
    // Entries in the order they were added.
    const std::vector<TPoziceHrace>& Pozice() const { return Pozice_; }

    void SmazPozice();
    // The player's first entry, nullptr when he has none.
    TPoziceHrace* VratPozici(int KodHrace);
    // x 0 with y below 5 counts as not placed: nothing happens. A player with an entry moves.
    void PridejPozici(int KodHrace, int VSest, int x, int y);
    // The entry keeps its slot with code -1 and no place; false when the player had none.
    bool SmazPoziciHrace(int KodHrace);
    // A point of the picture shown in `Kam` (pixels, origin top left) for the player.
    void NovaPozice(const QLabel* Kam, int x, int y, int VSest, int KodHrace);
    void NovaPozice(const QSize& obrazek, int x, int y, int VSest, int KodHrace);
    // Loads the sport's pitch picture into `Kam` (keeping the former one when the file is
    // missing or unreadable; a former drawing of ours gives back its clean picture) and writes
    // every placed player's short name on it. A label without any picture stays empty.
    void ZobrazPozice(QLabel* Kam, bool Domaci, int sport);
    // The picture file of a sport: PicturesFolder/<sport name>.bmp, its case as found on disk;
    // empty when the name holds a path separator or "..".
    static QString ObrazekSportu(int sport);

    // The text drawn for a player (short name; "(n)" for an order of 2 or more).
    static QString Popis(const TPoziceHrace& p);

private:
    std::vector<TPoziceHrace> Pozice_;
};
