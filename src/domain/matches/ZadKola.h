#pragma once
// The quick entry of a round without its window: the outcome of a row's score texts, the
// round's summary and caption, and which round or day of a season the entry opens on.
#include <QString>
#include <QVector>

class Session;
struct TSezonaZapasu;

// How the matches of the quick entry are chosen.
enum TVyplnKolo : int { DATUMEM, KOLEM, MIN_KOLO, DALSI_KOLO };

// The away text's goals: its first number; false when it holds none.
bool GoluHostiZadaniKola(const QString& text, int& golu);
// Outcome of a row's two score texts: -1 no score, 0 a draw (also a result after extra time,
// "p" in the away text), 1 a home win, 2 an away win.
int VysledekZadaniKola(const QString& domaci, const QString& hoste);

// What the summary of a round shows; each text empty when it has nothing to say.
struct TShrnutiKola {
    QString Golu, Divaku, Zlutych, Cervenych;
    bool prazdne() const { return Golu.isEmpty() && Divaku.isEmpty() && Zlutych.isEmpty() && Cervenych.isEmpty(); }
};
struct TRadekShrnuti {
    QString GoluDomaci, GoluH;
    int Divaci = 0, ZK = 0, CK = 0;
};
TShrnutiKola SpoctiShrnuti(const QVector<TRadekShrnuti>& radky);

// The caption: "Kolo: " and the round's name, then the date or dates shown (seasons with dates).
QString TitulekZadaniKola(int kolo, const QString& datum, bool sDatem);

// Resolves MIN_KOLO and DALSI_KOLO into KOLEM (seasons with rounds) or DATUMEM; false when the
// season has no matches.
bool UrciZadaniKola(Session& S, const TSezonaZapasu& s, TVyplnKolo& jak, double& datum, int& kolo);
// The date after (or before) `datum` that has matches of the season; the season's last (or
// first) date when there is none.
double DalsiDatumZadani(Session& S, const TSezonaZapasu& s, double datum, bool dopredu);
