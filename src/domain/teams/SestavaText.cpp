/*
 * Builds, edits and parses the one-line text of a line-up entry, and reads stored line-ups from
 * the database. The text itself carries the state: the editing functions look for the came-on
 * prefix, the card markers and the bracketed mark, and return a changed copy. RozeberRadekSestavy
 * turns a line into fields, while PredponaSestavy and PriponaSestavy build text from stored
 * fields. Both directions share the marker constants, so a change to a marker's spelling or
 * spacing affects parsing as well as display.
 */
#include "domain/teams/SestavaText.h"

#include "store/PackedFields.h"
#include "store/SportPom.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace {

// Position of the first of the card markers, -1 when there is none.
qsizetype prvniZnacka(const QString& text, std::initializer_list<QStringView> znacky)
{
    // Hits are compared by their place in the text, not by their order in the list, because cards
    // and marks stand in the order they were added.
    qsizetype kde = -1;
    for (QStringView z : znacky) {
        const qsizetype i = text.indexOf(z);
        if (i >= 0 && (kde < 0 || i < kde))
            kde = i;
    }
    return kde;
}

// The digits starting at `i` (at most three), 0 when none.
int cisloOd(const QString& text, qsizetype i)
{
    int v = 0, n = 0;
    for (; i < text.size() && n < 3 && text[i].isDigit(); ++i, ++n)
        v = v * 10 + text[i].digitValue();
    return v;
}

// Length of the came-on prefix ("(12.) " or "(<) "), 0 when the entry has none.
qsizetype delkaPredpony(const QString& text)
{
    if (text.startsWith(QLatin1String("(<) ")))
        return 4;
    // The ".)" must stand at index 1 to 4, which leaves room for up to three digits and keeps a
    // card's minute further on from being taken for a prefix. In "(12.) Novák" it is at 3, so the
    // length is 6, blank included.
    const qsizetype i = text.indexOf(QLatin1String(".)"));
    if (i >= 1 && i <= 4 && text.startsWith(QLatin1Char('(')))
        return std::min(i + 3, text.size());
    return 0;
}

}  // namespace

bool JeMezeraSestavy(const QString& text)
{
    return text.startsWith(QLatin1Char('>'));
}

bool JeZakladniHrac(const QString& text)
{
    return !text.startsWith(QLatin1Char('(')) && !text.startsWith(QLatin1Char('>'));
}

int PocetZakladnich(const QStringList& texty)
{
    int n = 0;
    for (const QString& t : texty)
        n += JeZakladniHrac(t) ? 1 : 0;
    return n;
}

QString TextPoctuHracu(int pocet)
{
    return QStringLiteral("Počet hráčů v základní sestavě: ") + QString::number(pocet);
}

QString VycistiJmeno(QString text)
{
    const qsizetype p = text.indexOf(QLatin1String(".)"));
    if (p >= 0)
        text.remove(0, std::min(p + 3, text.size()));
    const qsizetype z = prvniZnacka(text, {ZnackaZK, Znacka2ZK, ZnackaCK});
    if (z >= 0)
        text.truncate(z);
    while (text.size() > 1 && (text.back().isDigit() || text.back() == QLatin1Char(' ')))
        text.chop(1);
    return text;
}

QString NastavMinutuPrichodu(const QString& text, int minuta)
{
    // "(<) " counts as a prefix too, so a minute entered later replaces it.
    const qsizetype d = delkaPredpony(text);
    const QString bez = text.mid(d);
    if (minuta != 0)
        return QLatin1Char('(') + QString::number(minuta) + QStringLiteral(".) ") + bez;
    // With minute 0, repeated calls alternate: "(12.) Novák, Jan" becomes "Novák, Jan", and the
    // next call makes it "(<) Novák, Jan".
    return d > 0 ? bez : QStringLiteral("(<) ") + bez;
}

QString PrepniZlutou(const QString& text, bool dve)
{
    // Either yellow marker counts as on, so `dve` matters only when there is none: a single yellow
    // is switched off, not turned into two.
    const qsizetype z = prvniZnacka(text, {ZnackaZK, Znacka2ZK});
    if (z >= 0)
        return text.left(z);
    return text + (dve ? Znacka2ZK : ZnackaZK);
}

QString PrepniCervenou(const QString& text, int minuta)
{
    // Switching the red card off also removes whatever was appended after it, such as a mark or a
    // yellow card.
    const qsizetype z = text.indexOf(ZnackaCK);
    if (z >= 0)
        return text.left(z);
    return text + ZnackaCK + QLatin1Char(' ') + QString::number(minuta) + QStringLiteral(".) ");
}

QString VlozMinutuZK(const QString& text, int minuta)
{
    const qsizetype z = text.indexOf(ZnackaZK);
    if (z < 0)
        return text;
    QString t = text;
    // Inserting right after the marker works with or without a closing bracket: " (ŽK)" and 34
    // give " (ŽK 34.)".
    t.insert(z + ZnackaZK.size(), QLatin1Char(' ') + QString::number(minuta) + QLatin1Char('.'));
    return t;
}

QString NastavZnamku(const QString& text, const QString& polozka)
{
    QString t = text;
    const qsizetype z = t.indexOf(QLatin1Char('['));
    if (z >= 0) {
        const qsizetype k = t.indexOf(QLatin1Char(']'), z);
        // The blank before the bracket goes too, or each change of mark would leave one more blank
        // behind. Without a closing bracket the text is cut to its end.
        const qsizetype od = (z > 0 && t[z - 1] == QLatin1Char(' ')) ? z - 1 : z;
        t.remove(od, (k < 0 ? t.size() : k + 1) - od);
    }
    if (polozka != QLatin1String("-"))
        t += QStringLiteral(" [") + polozka + QLatin1Char(']');
    return t;
}

QString PredponaSestavy(int prisel)
{
    if (prisel == 0)
        return QString();
    if (prisel == NeznamaMinuta)
        return QStringLiteral("(<) ");
    return QLatin1Char('(') + QString::number(prisel) + QStringLiteral(".) ");
}

QString PriponaSestavy(int karty, int kMin, int odesel)
{
    QString t = MarkText(PlayerMarkValue(karty), true);
    if (HasTwoYellows(karty))
        t += Znacka2ZK;
    else if (HasYellowCard(karty))
        t += ZnackaZK + (kMin > 0 ? QLatin1Char(' ') + QString::number(kMin) + QLatin1Char('.') : QString())
             + QLatin1Char(')');
    // A leaving minute of 0 or 255 is left out: 77 gives " (ČK 77)", 0 gives " (ČK)".
    if (HasRedCard(karty))
        t += ZnackaCK + (odesel > 0 && odesel < NeznamaMinuta ? QLatin1Char(' ') + QString::number(odesel) : QString())
             + QLatin1Char(')');
    return t.left(20);
}

TRozborRadku RozeberRadekSestavy(const QString& text)
{
    TRozborRadku r;
    if (JeMezeraSestavy(text)) {
        r.Mezera = true;
        return r;
    }
    const qsizetype zacatek = delkaPredpony(text);
    if (text.startsWith(QLatin1Char('('))) {
        r.Stridajici = true;
        r.Prisel = (text.size() > 1 && text[1] == QLatin1Char('<')) ? NeznamaMinuta : cisloOd(text, 1);
    }
    // The name lies between the prefix and the first marker or mark. For "(58.) Novák, Jan [7] (ŽK
    // 60.)" the prefix takes 6 characters, Prisel is 58, the name ends at "[" and KMin becomes 60.
    qsizetype konec = prvniZnacka(text, {ZnackaZK, Znacka2ZK, ZnackaCK, u"["});
    if (konec < 0)
        konec = text.size();
    const QString jmeno = text.mid(zacatek, std::max<qsizetype>(0, konec - zacatek)).trimmed();
    // Without a comma the whole name goes to Prijmeni and Jmeno stays empty.
    const qsizetype carka = jmeno.indexOf(QLatin1Char(','));
    r.Prijmeni = (carka < 0 ? jmeno : jmeno.left(carka)).trimmed();
    r.Jmeno = carka < 0 ? QString() : jmeno.mid(carka + 1).trimmed();

    const qsizetype zavorka = text.indexOf(QLatin1Char('['));
    if (zavorka >= 0)
        r.Znamka = MarkFromBracketText(QStringView(text).mid(zavorka, text.indexOf(QLatin1Char(']'), zavorka) - zavorka + 1));
    // The two-yellow marker takes precedence and carries no minute, so KMin stays 0 with it.
    if (text.contains(Znacka2ZK)) {
        r.DveZlute = true;
    } else if (const qsizetype z = text.indexOf(ZnackaZK); z >= 0) {
        r.Zluta = true;
        const qsizetype i = z + ZnackaZK.size();
        if (i + 1 < text.size() && text[i] == QLatin1Char(' ') && text[i + 1].isDigit())
            r.KMin = cisloOd(text, i + 1);
    }
    if (const qsizetype c = text.indexOf(ZnackaCK); c >= 0) {
        r.Cervena = true;
        // Both the picker's " (ČK 77.) " and a loaded " (ČK 77)" carry the minute.
        const qsizetype i = c + ZnackaCK.size();
        if (i + 1 < text.size() && text[i] == QLatin1Char(' ') && text[i + 1].isDigit())
            r.Odesel = cisloOd(text, i + 1);
    }
    return r;
}

QString TPolozkaSestavy::Nazev() const
{
    return Prijmeni + QStringLiteral(", ") + Jmeno;
}

std::vector<TPolozkaSestavy> NactiSestavuTymu(zdb::Database& db, int zapas, int tym)
{
    std::vector<TPolozkaSestavy> vysledek;
    zdb::Query q(&db);
    q.setSql(QStringLiteral("SELECT s.Pozice, s.Hrac, s.Cas, s.Karty, s.KMin, s.KdeJeXY, s.ZaKoho, h.Kod, h.Prijmeni,"
                            " h.Jmeno FROM SESTAVY s LEFT JOIN HRACI h ON h.Kod = s.Hrac"
                            " WHERE s.Zapas = ? AND s.Tym = ? ORDER BY s.Pozice, s.Kod"));
    q.setParams({zapas, tym});
    q.open();
    int predchozi = 0;
    for (; !q.eof(); q.next()) {
        TPolozkaSestavy p;
        p.Pozice = q.fieldAt(0).asInt();
        // One gap line stands for a jump of any size: positions 1, 2, 5 give a single gap, before
        // 5. As predchozi starts at 0, a line-up beginning at position 2 opens with a gap.
        if (p.Pozice != predchozi + 1) {
            TPolozkaSestavy m;
            m.Mezera = true;
            vysledek.push_back(m);
        }
        predchozi = p.Pozice;
        p.Hrac = q.fieldAt(1).asInt();
        const int cas = q.fieldAt(2).asInt();
        // Cas packs two minutes in one number: on at 58 and off at 90 is 58 * 256 + 90 = 14938.
        p.Prisel = HighByte(cas);
        p.Odesel = LowByte(cas);
        p.Karty = PackedByte(q.fieldAt(3));
        p.KMin = q.fieldAt(4).asInt();
        const int xy = q.fieldAt(5).asInt();
        p.X = HighByte(xy);
        p.Y = LowByte(xy);
        p.ZaKoho = q.fieldAt(6).asInt();
        p.NalezenHrac = !q.fieldAt(7).isNull();
        p.Prijmeni = q.fieldAt(8).asString();
        p.Jmeno = q.fieldAt(9).asString();
        vysledek.push_back(std::move(p));
    }
    return vysledek;
}
