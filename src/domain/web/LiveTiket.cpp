/*
 * Reads the games out of a live-score page, judges the ticket items against them and stores each
 * item's state in memory and in TikZapas. The two parsers walk the lines block by block with
 * dalsiBlok, filling a TLiveHra whose score stays -1 until it is read. ZpracujLiveStranku pairs
 * each game with an item, settles which tip applies, lets LiveTipVychazi judge it and LiveKonec
 * decide whether the state is final. An item that has reached a final state is left alone on later
 * pages.
 */
#include "domain/web/LiveTiket.h"

#include "domain/web/KontrolaSlipu.h"
#include "platform/db/Query.h"
#include "store/DataVse.h"
#include "store/SportPom.h"

#include <cstdlib>

namespace {

// The text before its first "<"; a text without one is empty (a cell cut off by the reading).
QString predZnackou(const QString& text)
{
    const qsizetype at = text.indexOf(u'<');
    return at < 0 ? QString() : text.left(at);
}

int cisloNeboMinus1(const QString& text)
{
    return CeleCislo(text).value_or(-1);
}

QString bezTagu(QString text)
{
    // Each pass removes one tag from the first "<" to the next ">", so the text gets shorter until
    // no complete tag is left.
    for (;;) {
        const qsizetype lt = text.indexOf(u'<');
        if (lt < 0)
            break;
        const qsizetype gt = text.indexOf(u'>', lt);
        if (gt < 0)
            break;   // an unclosed tag ends the removal
        text.remove(lt, gt - lt + 1);
    }
    return text;
}

// Both scores out of "home<sep>away" (the away part at most `delka` characters); both -1 when
// either is no whole number.
void obeSkore(const QString& text, QChar sep, int delka, TLiveHra& h)
{
    const qsizetype at = text.indexOf(sep);
    // Without a separator the away part is empty and therefore no number, so both scores become
    // -1. A half-read score would otherwise be judged as a real one.
    const auto d = CeleCislo(at < 0 ? text : text.left(at));
    const auto a = CeleCislo(at < 0 ? QString() : text.mid(at + 1, delka));
    h.Dom = d && a ? *d : -1;
    h.Hos = d && a ? *a : -1;
}

// Takes either one side's score from a line naming "-home" or "-away", or both from a line such as
// "2&nbsp;-&nbsp;1", which is reduced to "2-1". A one-sided line leaves the other side as it was,
// so two lines together complete the score.
void livesportSkore(const QString& radek, TLiveHra& h)
{
    const bool doma = radek.contains(QLatin1String("-home"));
    const bool venku = radek.contains(QLatin1String("-away"));
    QString t = radek;
    // The entities must go first, because trimming does not remove them and the number would not
    // convert.
    RemoveAllOccurrences(QStringLiteral("&nbsp;"), t);
    t = bezTagu(t).trimmed();
    if (doma) {
        h.Dom = cisloNeboMinus1(t);
    } else if (venku) {
        h.Hos = cisloNeboMinus1(t);
    } else {
        obeSkore(t, u'-', 10, h);
    }
}

// The ten characters after "<B>" of a score cell, cut before its end tag.
QString skoreBunky(const QString& radek)
{
    // From "<B>2:1</B></TD>" the ten characters are "2:1</B></T", and the cut leaves "2:1".
    const qsizetype at = ZnackaKonec(radek, QStringLiteral("<B>"));
    return at < 0 ? QString() : predZnackou(radek.mid(at, 10));
}

bool jeSkore(const QString& radek)
{
    return MaZnacku(radek, QStringLiteral("x><B>")) || MaZnacku(radek, QStringLiteral("5><B>"));
}

QString stavBunky(const QString& radek)
{
    // The text starts after the line's first ">", the end of the cell's opening tag, so further
    // attributes in that tag do not matter. A tag inside the status ends it.
    const qsizetype gt = radek.indexOf(u'>');
    return predZnackou(radek.mid(gt + 1)).left(200);
}

// The next line from `i` on that starts a block (holds `zacatek`, quotes in tags ignored): its
// index (lines.size() when none), the line without its quotes and where the marker stands in it.
qsizetype dalsiBlok(const QStringList& lines, qsizetype i, const QString& zacatek, QString& radek, qsizetype& kde)
{
    // The line at `i` itself is examined too, so a caller that stopped on a block's first line
    // gets that block next. The position refers to the stripped `radek` and must not be used on
    // lines[i].
    for (; i < lines.size(); ++i) {
        radek = BezUvozovekVeZnackach(lines[i]);
        kde = radek.indexOf(zacatek, 0, Qt::CaseInsensitive);
        if (kde >= 0)
            break;
    }
    return i;
}

}  // namespace

QList<TLiveHra> ParseLivesport(const QStringList& lines)
{
    QList<TLiveHra> hry;
    const QString zacatek = QStringLiteral(" id=g_");
    QString radek;
    qsizetype at = -1;
    for (qsizetype i = dalsiBlok(lines, 0, zacatek, radek, at); i < lines.size(); i = dalsiBlok(lines, i, zacatek, radek, at)) {
        // Skips " id=" (four characters) and keeps "g_", which is part of the identifier.
        QString kus = radek.mid(at + 4, 20);
        // When the piece has no blank, its last character is replaced by one, so a line ending in
        // "g_1_AbC>" yields "g_1_AbC".
        if (!kus.isEmpty() && !kus.contains(u' '))
            kus[kus.size() - 1] = u' ';
        TLiveHra h;
        h.Id = kus.section(u' ', 0, 0).trimmed();
        // The id ends the attribute: the old browser's serialisation had no ">" right after it.
        if (h.Id.endsWith(u'>'))
            h.Id.chop(1);
        ++i;
        // A game owns the lines up to the next start marker. That line is not consumed here, so
        // dalsiBlok finds it again as the next game.
        for (; i < lines.size() && !MaZnacku(lines[i], zacatek); ++i) {
            const QString t = lines[i].trimmed();
            if (t.contains(QLatin1String("timer"), Qt::CaseInsensitive)) {
                QString s = t;
                RemoveAllOccurrences(QStringLiteral("&nbsp;"), s);
                const qsizetype span = ZnackaKonec(s, QStringLiteral("<SPAN>"));
                // ZnackaKonec answers in positions of `s`, so the entities are removed before the
                // search and not between search and cut. A timer line without a plain span keeps
                // the earlier status.
                if (span >= 0)
                    h.Stav = predZnackou(s.mid(span)).left(200);
            }
            if (t.contains(QLatin1String("\"score")))
                livesportSkore(t, h);
        }
        hry.append(h);
    }
    return hry;
}

QList<TLiveHra> ParseSynotLive(const QStringList& lines)
{
    QList<TLiveHra> hry;
    // The tag is left open on purpose of matching: attributes may follow the class, and stavBunky
    // looks for the ">" itself.
    const QString td07 = QStringLiteral("<TD class=td07");
    const QString zacatek = QStringLiteral("name=lsm");
    QString radek;
    qsizetype at = -1;
    for (qsizetype i = dalsiBlok(lines, 0, zacatek, radek, at); i < lines.size(); i = dalsiBlok(lines, i, zacatek, radek, at)) {
        // Skips the eight characters of the marker and one more; the number must then be the first
        // word before the tag's ">".
        const QString text = radek.mid(at + 9, 20);
        const qsizetype gt = text.indexOf(u'>');
        const auto cislo = CeleCislo(gt < 0 ? QString() : text.left(gt).section(u' ', 0, 0));
        TLiveHra h;
        h.Cislo = cislo.value_or(0);
        ++i;
        while (i < lines.size() && !MaZnacku(lines[i], QStringLiteral("</TR>"))) {
            const QString t = lines[i].trimmed();
            const qsizetype td03 = ZnackaKonec(t, QStringLiteral("<TD class=td03>"));
            if (td03 >= 0) {
                // From "67'</TD>" the five characters are "67'</", which leaves "67'".
                h.Cas = predZnackou(t.mid(td03, 5));
            } else if (MaZnacku(t, td07)) {
                h.Stav = stavBunky(t);
            } else if (jeSkore(t)) {
                const QString v = skoreBunky(t);
                // A td05 cell holds both scores as "2:1"; in the other layout each side has a cell
                // of its own.
                if (MaZnacku(t, QStringLiteral("td05"))) {
                    obeSkore(v, u':', 3, h);
                } else {
                    // The inner loop moves the shared index on to the away cell, so status cells
                    // passed on the way have to be read there. The step at the end of the outer
                    // loop then leaves the away cell.
                    h.Dom = cisloNeboMinus1(v);
                    // The away score stands in a later cell of its own.
                    for (++i; i < lines.size(); ++i) {
                        if (MaZnacku(lines[i], QStringLiteral("x><B>"))) {
                            h.Hos = cisloNeboMinus1(skoreBunky(lines[i]));
                            break;
                        }
                        if (MaZnacku(lines[i], td07))
                            h.Stav = stavBunky(lines[i].trimmed());
                    }
                    if (i >= lines.size())
                        break;
                }
            }
            ++i;
        }
        // The status cell may share its line with the closing row tag, and the loop above stops
        // before reading that line.
        if (i < lines.size() && MaZnacku(lines[i], td07))
            h.Stav = stavBunky(lines[i].trimmed());
        if (cislo)
            hry.append(h);
        // The line that ended the block is examined next as a possible start of another.
    }
    return hry;
}

bool LiveRemizaPoRadneDobe(bool livesport, const QString& stav)
{
    // The order matters: Synot Tip accepts only the first three entries, Livesport the whole list.
    // "Po" is needed because the parser cuts a status such as "Po<BR>penaltách" at the tag.
    static const QStringList vse = {QStringLiteral("Po penaltách"), QStringLiteral("Po prodloužení"),
                                    QStringLiteral("Nastavení"), QStringLiteral("Po"), QStringLiteral("prodloužení"),
                                    QStringLiteral("penaltách"), QStringLiteral("Po<BR>penaltách"),
                                    QStringLiteral("Po<BR>prodloužení")};
    return livesport ? vse.contains(stav) : vse.mid(0, 3).contains(stav);
}

bool LiveKonec(bool livesport, const QString& stav)
{
    // Each status that stands for a draw also ends the game, so the 0:0 set for it is recorded as
    // a final result.
    return stav == QLatin1String("Konec") || LiveRemizaPoRadneDobe(livesport, stav);
}

std::optional<bool> LiveTipVychazi(const QString& tip, int dom, int hos)
{
    // Only a blank tip is left unjudged; a text outside the lists below counts as failing. With
    // 2:1 the tip "10" comes true, with 1:1 "12" fails. Unread scores must be kept out by the
    // caller, since -1 and -1 would pass for a draw.
    if (tip.trimmed().isEmpty())
        return std::nullopt;
    auto je = [&tip](std::initializer_list<const char*> tipy) {
        for (const char* t : tipy)
            if (tip == QLatin1String(t))
                return true;
        return false;
    };
    if (dom > hos)
        return je({"1", "10", "12"});
    if (dom == hos)
        return je({"10", "0", "02"});
    return je({"2", "02", "12"});
}

namespace {

struct TRadekPolozky {
    QString Domaci, Hoste, Tip;
    int TypSazky = 0, KodZapasu = 0, KodH = 0;
};

std::optional<TRadekPolozky> radekPolozky(TData& d, int kod)
{
    zdb::Query q(&d.DBTikety);
    q.setSql(QStringLiteral("SELECT DOMACI, HOSTE, TIP, TypSazky, KODZAPASU, KodH FROM TikZapas WHERE KODUDALOSTI = ?"));
    q.setParams({kod});
    q.open();
    if (q.eof())
        return std::nullopt;
    return TRadekPolozky{q.fieldAt(0).asString(), q.fieldAt(1).asString(), q.fieldAt(2).asString(),
                         q.fieldAt(3).asInt(),    q.fieldAt(4).asInt(),    q.fieldAt(5).asInt()};
}

// The tip a Synot Tip match is judged with: the item's own tip in the page's orientation; only
// bets on the final result are judged.
QString synotTip(TData& d, const TLivePolozka& p, const std::optional<TRadekPolozky>& r)
{
    // A negative number means swapped sides, so the tip is mirrored. Without a database row the
    // item's Chci is all there is to go by.
    const bool obracene = p.IDs < 0;
    QString tip = obracene ? MirrorTipText(p.Chci) : p.Chci;
    if (!r)
        return tip;
    // An empty tip makes LiveTipVychazi return nullopt, which leaves bets with TypSazky above 1
    // unjudged.
    tip = r->TypSazky > 1 ? QString() : (obracene ? MirrorTipText(r->Tip) : r->Tip);
    // Mirrored when the match's KodDom equals the item's KodH. This comes on top of the mirroring
    // for a negative number, so both can apply to one tip.
    if (d.JdiNaZapas(r->KodZapasu) && d.TabZapasy.field(QStringLiteral("KodDom")).asInt() == r->KodH)
        tip = MirrorTipText(tip);
    return tip;
}

}  // namespace

QStringList ZpracujLiveStranku(TData& d, bool livesport, const QStringList& lines, QList<TLivePolozka>& polozky)
{
    QStringList zpravy;
    const QList<TLiveHra> hry = livesport ? ParseLivesport(lines) : ParseSynotLive(lines);
    // Each game is copied because its score may be overwritten below.
    for (TLiveHra h : hry) {
        qsizetype k = 0;
        for (; k < polozky.size(); ++k)
            if (livesport ? polozky[k].IDSS == h.Id : std::abs(polozky[k].IDs) == h.Cislo)
                break;
        if (k == polozky.size())
            continue;
        TLivePolozka& p = polozky[k];
        // Goals after regular time must not count, so any level score will do. It is set before
        // the test for unread scores, so such a game is judged even when its score was not read.
        if (LiveRemizaPoRadneDobe(livesport, h.Stav))
            h.Dom = h.Hos = 0;
        if (h.Dom < 0 || h.Hos < 0)
            continue;
        const std::optional<TRadekPolozky> r = radekPolozky(d, p.ZapTiket);
        const QString tip = livesport ? p.Chci : synotTip(d, p, r);
        const QString tipZpravy = livesport ? p.Zobraz : tip;
        const std::optional<bool> vychazi = LiveTipVychazi(tip, h.Dom, h.Hos);
        if (!vychazi || p.Vyslo >= 100)
            continue;
        const bool konec = LiveKonec(livesport, h.Stav);
        // Without a row in TikZapas the state is kept only in `polozky`, with no message and no
        // update.
        if (!r) {
            p.Vyslo = konec ? (*vychazi ? LiveVyslo : LiveNevyslo) : (*vychazi ? LiveBezi : LiveNevychazi);
            continue;
        }
        QString stav;
        if (konec) {
            stav = *vychazi ? QStringLiteral("A") : QStringLiteral("N");
            p.Vyslo = *vychazi ? LiveVyslo : LiveNevyslo;
        } else {
            stav = *vychazi ? QStringLiteral("1") : QStringLiteral("0");
            p.Vyslo = *vychazi ? LiveBezi : LiveNevychazi;
            if (!*vychazi)
                zpravy.append(r->Domaci + u'-' + r->Hoste + u' ' + QString::number(h.Dom) + u':' + QString::number(h.Hos)
                              + QStringLiteral(" (") + tipZpravy + QStringLiteral(") ... ") + (livesport ? QString() : h.Cas)
                              + u' ' + h.Stav);
        }
        d.DBTikety.exec(QStringLiteral("UPDATE TikZapas SET STAV = ? WHERE KODUDALOSTI = ?"), {stav, p.ZapTiket});
    }
    return zpravy;
}
