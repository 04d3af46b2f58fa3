// The summary text of a filter: a few fixed Czech words around the editor's captions.
#include "domain/filters/FilterModel.h"

namespace {

// Turns a filter model into a readable text of its active criteria. A builder appends one section
// after another to a single string, in a fixed order, and the finished text is trimmed at both
// ends. Some sections start from a switch of their own, others from the highlight of a tab sheet,
// so the highlights in the model must be up to date before the summary is asked for. Line breaks
// depend on what earlier sections left in the string, so moving a section also changes the spacing
// around it. The model is only read.
const QString CR = QStringLiteral("\r");

// Meant for one use: construct, call build() once, then text(). A second build() would append all
// sections again, because nothing clears the string. Controls are mostly addressed by names glued
// together from a prefix and an ending, so a misspelt piece is not caught by the compiler; Value()
// then gives an invalid QVariant, which reads as off, 0 or empty.
class Summary {
public:
    explicit Summary(const TFilterModel& f) : f_(f) {}

    // Cuts every character up to and including the space from both ends, which covers carriage
    // returns too. Sections may therefore start with CR without checking for an empty string:
    // "\r\rAb\r" gives a = 2 and b = 4, hence "Ab". Inner blank lines stay.
    QString text() const
    {
        qsizetype a = 0, b = t_.size();
        while (a < b && t_[a] <= QLatin1Char(' '))
            ++a;
        while (b > a && t_[b - 1] <= QLatin1Char(' '))
            --b;
        return t_.mid(a, b - a);
    }

    // Must run before text(), which otherwise returns an empty string.
    void build();

private:
    bool on(const QString& n) const { return f_.Value(n).toBool(); }
    static QString cap(const QString& n) { return TFilterModel::Caption(n); }
    // Lowers only the ASCII letters A to Z by adding 32 to the code; accented capitals keep their
    // case. Used for captions that continue below a side's heading.
    static QString low(const QString& n)
    {
        QString s = cap(n);
        for (QChar& ch : s)
            if (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z'))
                ch = QChar(ch.unicode() + 32);
        return s;
    }
    // For whole numbers only. A text value such as "2.5" does not convert to an int and would come
    // out as 0, so decimal values go through txt().
    QString num(const QString& n) const { return QString::number(f_.Value(n).toInt()); }
    QString item(const QString& n) const { return f_.ItemText(n); }
    QString txt(const QString& n) const { return f_.Value(n).toString(); }
    // Separates lines rather than ending them: on an empty string it adds nothing, so the first
    // line gets no break before it.
    void crq()
    {
        if (!t_.isEmpty())
            t_ += CR;
    }
    // The relation of a last-match criterion: " (> 2)" and the like, nothing for the empty item.
    QString rel(const QString& x) const
    {
        static const char* const ops[] = {nullptr, " (> ", " (= ", " (< "};
        // The combo index picks the sign: 1, 2 and 3 give >, = and <. Index 0 and -1 (no
        // selection) must leave here, since ops[0] is a null pointer and -1 lies outside the
        // array.
        const int i = f_.Value(x + QStringLiteral("Jak")).toInt();
        if (i < 1 || i > 3)
            return {};
        return QLatin1String(ops[i]) + num(x + QStringLiteral("Kolik")) + u')';
    }
    // Returns the caption of the first button in the list that is on, or an empty string when none
    // is.
    QString chosen(std::initializer_list<const char*> radios) const
    {
        for (const char* r : radios)
            if (on(QLatin1String(r)))
                return cap(QLatin1String(r));
        return {};
    }
    // "... caption comparison value" plus the unit, for the criteria built as box + Jak + Kolik.
    QString criterion(const QString& x, const char* unit, const char* jak = "Jak", const char* kolik = "Kolik") const
    {
        return cap(x) + u' ' + item(x + QLatin1String(jak)) + u' ' + num(x + QLatin1String(kolik))
               + QLatin1String(unit);
    }
    void tennis();
    void side(const QString& s);
    void sides();
    void oddsAndTips();
    void lastMatches();
    void percentBlock(const char* sheet, const char* heading, std::initializer_list<const char*> boxes);
    void parts();
    void favourites();
    void headToHead();
    void balances();
    void averages();

    // A reference, not a copy: the model has to outlive this object and stay unchanged while
    // build() runs.
    const TFilterModel& f_;
    // Only ever appended to. Whether it is empty also decides if crq() and the section starts add
    // a break.
    QString t_;
};

// Writes the specialist lines, the tennis block and a few player criteria. Only the block in the
// middle depends on FiltrovatTenis; the lines before and after it appear on their own switches.
void Summary::tennis()
{
    // Index 0 and -1 (no selection) both mean there is nothing to report.
    if (f_.DFav > 0) {
        crq();
        t_ += cap(QStringLiteral("LPrvniHrac")) + QStringLiteral(" je specialista na ") + item(QStringLiteral("DFav"));
    }
    if (f_.HFav > 0) {
        crq();
        t_ += cap(QStringLiteral("LDruhyHrac")) + QStringLiteral(" je specialista na ") + item(QStringLiteral("HFav"));
    }
    if (f_.FiltrovatTenis) {
        if (!t_.isEmpty())
            t_ += (CR + CR);
        t_ += cap(QStringLiteral("FiltrovatTenis"));
        for (const char* x : {"TenisVynechat", "TenisJen"})
            if (on(QLatin1String(x)))
                t_ += CR + QStringLiteral("... ") + cap(QLatin1String(x));
        // The four switches share one line, which is opened only if at least one is on. The first
        // three each add a space behind their caption; TenisZeny comes last and needs none.
        if (f_.TenisDvouhry || f_.TenisCtyrhry || f_.TenisMuzi || f_.TenisZeny) {
            t_ += CR + QStringLiteral("... ");
            for (const char* x : {"TenisDvouhry", "TenisCtyrhry", "TenisMuzi"})
                if (on(QLatin1String(x)))
                    t_ += cap(QLatin1String(x)) + u' ';
            if (f_.TenisZeny)
                t_ += cap(QStringLiteral("TenisZeny"));
        }
        if (f_.TenisDotace)
            t_ += CR + QStringLiteral("... ") + cap(QStringLiteral("TenisDotace")) + u' ' + num(QStringLiteral("TenisDotaceKolik"))
                  + cap(QStringLiteral("LTisUSD"));
        if (f_.TenisDomaci)
            t_ += CR + QStringLiteral("... ") + cap(QStringLiteral("TenisDomaci")) + u' ' + item(QStringLiteral("TenisDomaciCB"));
    }
    // Each side needs both the common switch CBSkrec and its own, CBSkrecDom or CBSkrecHos. The
    // number CBSkrecKdy is shared by both lines.
    for (const char* strana : {"Dom", "Hos"})
        if (f_.CBSkrec && on(QStringLiteral("CBSkrec") + QLatin1String(strana))) {
            const QString x = QStringLiteral("CBSkrec") + QLatin1String(strana);
            t_ += CR + cap(QStringLiteral("CBSkrec")) + u' ' + num(QStringLiteral("CBSkrecKdy")) + u' ' + cap(x) + u' '
                  + item(x + QStringLiteral("Jak"));
        }
    for (const char* x : {"CBNasazeny", "CBKvalifikant"})
        if (on(QLatin1String(x)))
            t_ += CR + cap(QLatin1String(x)) + QStringLiteral(" ... ") + item(QLatin1String(x) + QStringLiteral("Jak"));
    if (f_.StejnyTip)
        t_ += CR + QStringLiteral("... ") + cap(QStringLiteral("StejnyTip"));
}

// Writes the criteria of one side, with s as the prefix of all control names: "Dom", "Hos", "DDom"
// or "HHos". Each line begins with CR and a space, so it hangs below the heading that sides() has
// just written.
void Summary::side(const QString& s)
{
    // The Umist and Ztrata criteria are looked up only for the two overall sides, not for "DDom"
    // and "HHos".
    const bool tabulka = s == QLatin1String("Dom") || s == QLatin1String("Hos");
    if (on(s + QStringLiteral("Posl")))
        t_ += CR + u' ' + low(s + QStringLiteral("Posl")) + u' ' + num(s + QStringLiteral("PoslZap"))
              + QStringLiteral(" zápasů ") + num(s + QStringLiteral("PoslKolik")) + QStringLiteral("krát ")
              + item(s + QStringLiteral("PoslCo"));
    if (on(s + QStringLiteral("Proc")))
        t_ += CR + u' ' + low(s + QStringLiteral("Proc")) + u' ' + item(s + QStringLiteral("ProcJak")) + u' '
              + num(s + QStringLiteral("ProcKolik"));
    // Each pair holds a name part and the verb for the text. With s = "Dom" the first gives x =
    // "DomDal"; if DomDalZap is 5, DomDalPosl 3 and DomDalKolik 2, the line reads caption, "5
    // zápasech dali 3krát", the chosen item, "2 gólů".
    const char* goly[][2] = {{"Dal", "dali"}, {"Dos", "dostali"}, {"Souc", "dali+dostali"}};
    for (auto& g : goly) {
        const QString x = s + QLatin1String(g[0]);
        if (on(x))
            t_ += CR + u' ' + low(x) + u' ' + num(x + QStringLiteral("Zap")) + QStringLiteral(" zápasech ")
                  + QLatin1String(g[1]) + u' ' + num(x + QStringLiteral("Posl")) + QStringLiteral("krát ")
                  + item(x + QStringLiteral("Jak")) + u' ' + num(x + QStringLiteral("Kolik")) + QStringLiteral(" gólů");
    }
    if (tabulka && on(s + QStringLiteral("Umist")))
        t_ += CR + u' ' + low(s + QStringLiteral("Umist")) + u' ' + num(s + QStringLiteral("UmistKolik"))
              + QStringLiteral(". ") + item(s + QStringLiteral("UmistKde"));
    if (tabulka && on(s + QStringLiteral("Ztrata")))
        t_ += CR + u' ' + low(s + QStringLiteral("Ztrata")) + u' ' + item(s + QStringLiteral("ZtrataJak")) + u' '
              + num(s + QStringLiteral("ZtrataBodu")) + QStringLiteral(" bodů");
    // The control for "HHos" breaks the naming pattern: it is VHosZapasu, with its number in
    // VHosZapasuK. The other sides use their own prefix, such as DomZapasu and DomZapasuK.
    const QString z = s == QLatin1String("HHos") ? QStringLiteral("VHosZapasu") : s + QStringLiteral("Zapasu");
    if (on(z))
        t_ += CR + u' ' + cap(z) + u' ' + num(z + u'K') + QStringLiteral(" zápasů");
}

// Goes by the sheet highlights, not by the switches, so a highlighted sheet gets its heading even
// if side() finds nothing to add. The AND/OR line appears only when both sheets of a pair are
// highlighted; CelkemAnd decides it for the overall pair and DomaAnd for the home/away pair.
void Summary::sides()
{
    auto separator = [this](bool a) { t_ += CR + (a ? QStringLiteral("-- A ZÁROVEŇ --") : QStringLiteral("-- NEBO --")); };
    if (f_.Marked(u"SDomaciC")) {
        if (!t_.isEmpty())
            t_ += (CR + CR);
        t_ += QStringLiteral("Domácí celkem");
        side(QStringLiteral("Dom"));
        if (f_.Marked(u"SHosteC"))
            separator(f_.CelkemAnd);
    }
    if (f_.Marked(u"SHosteC")) {
        crq();
        t_ += QStringLiteral("Hosté celkem");
        side(QStringLiteral("Hos"));
    }
    if (f_.Marked(u"SDomaciD")) {
        crq();
        t_ += QStringLiteral("Domácí DOMA");
        side(QStringLiteral("DDom"));
        if (f_.Marked(u"SHosteV"))
            separator(f_.DomaAnd);
    }
    if (f_.Marked(u"SHosteV")) {
        crq();
        t_ += QStringLiteral("Hosté VENKU");
        side(QStringLiteral("HHos"));
    }
    // Closes the last line, so a following section that starts with crq() or CR is set off by a
    // blank line. An empty text stays empty.
    crq();
}

void Summary::oddsAndTips()
{
    // The three odds criteria differ by suffix only: "" reads Kurz, KurzJaky, KurzOd and KurzDo,
    // while "1" reads Kurz1, KurzJaky1, KurzOd1 and KurzDo1. The limits are printed with txt() to
    // keep their decimals.
    for (const char* n : {"", "1", "2"}) {
        const QString N = QLatin1String(n);
        if (!on(QStringLiteral("Kurz") + N))
            continue;
        crq();
        t_ += cap(QStringLiteral("Kurz") + N) + u' ' + item(QStringLiteral("KurzJaky") + N) + u' ' + cap(QStringLiteral("LJeMezi"))
              + u' ' + txt(QStringLiteral("KurzOd") + N) + QStringLiteral(" až ") + txt(QStringLiteral("KurzDo") + N);
    }
    // Pairs of a switch and the number printed behind its caption as a percentage.
    const char* hladiny[][2] = {{"Hladina", "HladinaP"}, {"HladinaVse", "HladinaVseP"}, {"VyssiKurs", "VyssiKursP"},
                                {"ZvyseniKursu", "ZvyseniKursuP"}, {"SnizeniKursu", "SnizeniKursuP"}};
    for (auto& h : hladiny)
        if (on(QLatin1String(h[0]))) {
            crq();
            t_ += cap(QLatin1String(h[0])) + u' ' + num(QLatin1String(h[1])) + u'%';
        }
    if (f_.Prognoza) {
        crq();
        t_ += cap(QStringLiteral("Prognoza")) + u' ' + num(QStringLiteral("PrognozaOd")) + QStringLiteral(" až ") + num(QStringLiteral("PrognozaDo"));
        if (f_.PrgAbsol)
            t_ += CR + QStringLiteral("... ") + cap(QStringLiteral("PrgAbsol"));
    }
    if (f_.JenTipZondalu) {
        crq();
        t_ += cap(QStringLiteral("JenTipZondalu")) + u' ' + item(QStringLiteral("JakyTipZondalu"));
    }
}

void Summary::lastMatches()
{
    static const char* const order[] = {"DCPoslZ", "DDPoslZ", "DVPoslZ", "HCPoslZ", "HDPoslZ",
                                        "HVPoslZ", "VCPoslZ", "VDPoslZ", "VVPoslZ"};
    // The heading is written only if at least one of the nine boxes is on. MuselPoslZap depends on
    // the same test: ticked alone, it leaves no trace in the summary.
    bool any = false;
    for (const char* x : order)
        any = any || on(QLatin1String(x));
    if (!any)
        return;
    t_ += CR + cap(QStringLiteral("TXTPoslZapas")) + CR;
    for (const char* x : order) {
        const QString X = QLatin1String(x);
        // The combo of HVPoslZ is asked for with the ending "CO", the other eight with "Co". The
        // relation in brackets comes from rel() and is left out when its combo has no sign chosen.
        if (on(X))
            t_ += QStringLiteral("... ") + cap(X) + QStringLiteral(": ")
                  + item(X + (X == QLatin1String("HVPoslZ") ? QStringLiteral("CO") : QStringLiteral("Co"))) + rel(X) + CR;
    }
    if (f_.MuselPoslZap)
        t_ += u' ' + cap(QStringLiteral("MuselPoslZap")) + CR;
}

// Shared by the sheets whose boxes all follow the box + Jak + Kolik pattern with a percentage. The
// sheet's highlight decides whether the block appears; each ticked box then adds a line.
void Summary::percentBlock(const char* sheet, const char* heading, std::initializer_list<const char*> boxes)
{
    if (!f_.Marked(QLatin1String(sheet)))
        return;
    t_ += CR + cap(QLatin1String(heading));
    // Only this sheet has a range of minutes, added to its heading: 15 and 30 give "15 - 30 min.".
    // The names are plain C strings, so they are compared by content; == would compare pointers.
    if (qstrcmp(sheet, "SKdyGoly") == 0)
        t_ += u' ' + num(QStringLiteral("KdyGolyOd")) + QStringLiteral(" - ") + num(QStringLiteral("KdyGolyDo")) + QStringLiteral(" min.");
    t_ += CR;
    for (const char* x : boxes)
        if (on(QLatin1String(x)))
            t_ += criterion(QLatin1String(x), "%") + CR;
}

void Summary::parts()
{
    if (!f_.Marked(u"SCast"))
        return;
    t_ += CR + cap(QStringLiteral("LCast")) + CR;
    // Four boxes with the same set of endings; CastKdy is common to them all. The part after "->
    // Celkem" is added only when the box's second switch, such as CastDCZapas, is on too.
    for (const char* x : {"CastDC", "CastDD", "CastHC", "CastHV"}) {
        const QString X = QLatin1String(x);
        if (!on(X))
            continue;
        t_ += QStringLiteral("...") + cap(X) + u' ' + num(QStringLiteral("CastKdy")) + QStringLiteral(". ") + cap(QStringLiteral("LCastZapasu"))
              + QStringLiteral(" ... ") + item(X + QStringLiteral("Jak"));
        if (on(X + QStringLiteral("Zapas")))
            t_ += QStringLiteral(" -> Celkem ") + item(X + QStringLiteral("ZapasJak"));
        t_ += u' ' + item(X + QStringLiteral("Porovnani")) + u' ' + num(X + QStringLiteral("Kolik")) + QStringLiteral(" %")
              + CR;
    }
}

void Summary::favourites()
{
    if (!f_.Marked(u"SFavorit"))
        return;
    t_ += CR;
    for (const char* skupina : {"Fav", "Out"}) {
        // Ticked boxes are collected first, so that a group without any gets no heading.
        QStringList ticked;
        for (const char* x : {"DC", "DD", "HC", "HV"})
            if (on(QLatin1String(skupina) + QLatin1String(x)))
                ticked << QLatin1String(skupina) + QLatin1String(x);
        if (ticked.isEmpty())
            continue;
        // The first letter is enough to tell "Fav" from "Out"; a further group would need a real
        // comparison here.
        t_ += cap(skupina[0] == 'F' ? QStringLiteral("TXTFav") : QStringLiteral("TXTOut")) + CR;
        for (const QString& x : ticked)
            t_ += QStringLiteral("... ") + criterion(x, " %") + CR;
    }
    if (f_.FavOutZapasu)
        t_ += u' ' + cap(QStringLiteral("FavOutZapasu")) + u' ' + num(QStringLiteral("FavOutZapasuKolik")) + QStringLiteral(" zápasů") + CR;
}

void Summary::headToHead()
{
    if (f_.Vzajemne) {
        crq();
        t_ += cap(QStringLiteral("Vzajemne"));
        t_ += CR + QStringLiteral("... ") + cap(QStringLiteral("LUspZeVzaj")) + u' ' + num(QStringLiteral("VzajemneProc")) + u'%';
        t_ += CR + QStringLiteral("... ") + cap(QStringLiteral("LBilZLet")) + u' ' + num(QStringLiteral("VzajemneLet")) + u' ' + cap(QStringLiteral("LLet"));
        t_ += CR + QStringLiteral("... ") + cap(QStringLiteral("LAlesponO")) + u' ' + num(QStringLiteral("VzajMin")) + u' ' + cap(QStringLiteral("LVzajZap"));
    }
    if (f_.Rozdil) {
        crq();
        // The chosen button only supplies the caption. The two numbers in the next line are
        // printed as the lower and upper limit whichever button is on.
        t_ += cap(QStringLiteral("Rozdil")) + u' ' + chosen({"RozdUmist", "RozdTenis", "RozdUsp", "RozdBody"});
        t_ += CR + QStringLiteral("... ") + cap(QStringLiteral("LVMezich")) + u' ' + num(QStringLiteral("RozdUspKolik")) + QStringLiteral(" až ")
              + num(QStringLiteral("RozdBodyKolik"));
        if (f_.RozdAbsolutne)
            t_ += CR + cap(QStringLiteral("RozdAbsolutne"));
    }
    if (f_.CBProti) {
        crq();
        t_ += cap(QStringLiteral("CBProti")) + u' ' + num(QStringLiteral("ProtiOKolik")) + u'%';
    }
    if (f_.JsouTymy) {
        crq();
        // Without an entered team the caption of TXTTym stands in for the name, so the line is not
        // left blank there.
        t_ += QStringLiteral("Týmy: ") + (f_.TXTTym.isEmpty() ? cap(QStringLiteral("TXTTym")) : f_.TXTTym) + QStringLiteral(" ... ")
              + item(QStringLiteral("CBObaTymy"));
    }
    if (f_.SoutezVysledky) {
        t_ += (CR + CR) + cap(QStringLiteral("SoutezVysledky")) + u' ' + cap(QStringLiteral("Label5")) + QStringLiteral(": ... ")
              + chosen({"SVyslLetosni", "SVyslLetosniMinula", "SVyslMinula"}) + CR;
        for (const char* x : {"SVyslDomaci", "SVyslRemiza", "SVyslHoste"})
            if (on(QLatin1String(x)))
                t_ += QStringLiteral("... ") + criterion(QLatin1String(x), "");
    }
}

// Needs at least one of the two side switches; the criteria of a side that is off are skipped even
// when ticked. The line joining both sides with the chosen UTymyANebo item is written only if both
// are on.
void Summary::balances()
{
    if (!f_.UTymyDomaci && !f_.UTymyHoste)
        return;
    t_ += (CR + CR) + item(QStringLiteral("UTymySezona")) + CR;
    if (f_.UTymyDomaci && f_.UTymyHoste)
        t_ += QStringLiteral("... ") + cap(QStringLiteral("UTymyDomaci")) + u' ' + item(QStringLiteral("UTymyANebo")) + u' ' + cap(QStringLiteral("UTymyHoste"))
              + CR;
    // The minimum number of matches is mentioned for the period at index 4 only, so reordering the
    // items of UTymySezona would require changing this number.
    if (f_.UTymySezona == 4)
        t_ += QStringLiteral("... ") + cap(QStringLiteral("TXTAlespon")) + u' ' + num(QStringLiteral("UTymyZapasu")) + QStringLiteral(" zápasů") + CR;
    // Entry 0 of each row is the switch of the side, entries 1 to 6 are its criteria; the loop
    // below relies on both that order and the width of seven.
    const char* const sides[][7] = {
        {"UTymyDomaci", "UTymyDCVyher", "UTymyDCRemiz", "UTymyDCProher", "UTymyDDVyher", "UTymyDDRemiz", "UTymyDDProher"},
        {"UTymyHoste", "UTymyHCVyher", "UTymyHCRemiz", "UTymyHCProher", "UTymyHVVyher", "UTymyHVRemiz", "UTymyHVProher"}};
    for (auto& s : sides) {
        if (!on(QLatin1String(s[0])))
            continue;
        t_ += CR + QStringLiteral("... ") + cap(QLatin1String(s[0])) + CR;
        for (int i = 1; i < 7; ++i)
            if (on(QLatin1String(s[i])))
                t_ += QStringLiteral("... ") + criterion(QLatin1String(s[i]), "%")
                      + QString(qstrcmp(s[i], "UTymyDCVyher") == 0 ? 3 : 4, QLatin1Char(' '));
        t_ += CR;
    }
}

void Summary::averages()
{
    struct Group {
        const char* heading;
        std::initializer_list<const char*> boxes;
        const char* jak;
        const char* kolik;
    };
    // The endings are stored per group because two of them are written in capitals. The braces
    // initialise the lists in place, so their arrays live as long as groups; filling a Group by
    // assignment from a temporary list would leave it dangling.
    const Group groups[] = {{"LSoucet", {"GDC", "GDD", "GHC", "GHV"}, "Jak", "Kolik"},
                            {"LVstrelene", {"VGDC", "VGDD", "VGHC", "VGHV"}, "JAK", "KOLIK"},
                            {"LObdrzene", {"OGDC", "OGDD", "OGHC", "OGHV"}, "JAK", "KOLIK"},
                            {"LSoucetV", {"GV", "GVD"}, "Jak", "Kolik"}};
    for (const Group& g : groups) {
        // Lines are gathered apart from the text so that the heading is added only when its group
        // has a ticked box.
        QString lines;
        for (const char* x : g.boxes)
            if (on(QLatin1String(x)))
                lines += QStringLiteral("... ") + cap(QLatin1String(x)) + u' ' + item(QLatin1String(x) + QLatin1String(g.jak))
                         + u' ' + txt(QLatin1String(x) + QLatin1String(g.kolik)) + CR;
        if (!lines.isEmpty())
            t_ += cap(QLatin1String(g.heading)) + CR + lines;
    }
    // The score is printed whenever the sheet is highlighted, for example "Výsledek 2:1" for
    // VysledekD = 2 and VysledekH = 1; the ticked boxes follow with their percentages.
    if (f_.Marked(u"SVysledek")) {
        t_ += QStringLiteral("Výsledek ") + num(QStringLiteral("VysledekD")) + u':' + num(QStringLiteral("VysledekH")) + CR;
        for (const char* x : {"VyslDC", "VyslDD", "VyslHC", "VyslHV"})
            if (on(QLatin1String(x)))
                t_ += QStringLiteral("... ") + criterion(QLatin1String(x), "%") + CR;
    }
}

// The call order is the order of the text. Sections look at what is already there to place their
// breaks, so they cannot be built separately and joined later.
void Summary::build()
{
    tennis();
    sides();
    oddsAndTips();
    lastMatches();
    percentBlock("S1G", "L1G", {"PGDDC", "PGDDD", "PGDHC", "PGDHV", "PGSDC", "PGSDD", "PGSHC", "PGSHV"});
    percentBlock("SKdyGoly", "LPadaji",
                 {"KdyGolyDC", "KdyGolyDD", "KdyGolyHC", "KdyGolyHV", "KdyGolyDosDC", "KdyGolyDosDD", "KdyGolyDosHC",
                  "KdyGolyDosHV"});
    parts();
    favourites();
    headToHead();
    balances();
    averages();
}

}  // namespace

// Returns an empty string when no section has anything to say. The model is passed by reference
// and has to stay alive only during the call, as the result is a string of its own.
QString ZobrazSummary(const TFilterModel& filtr)
{
    Summary s(filtr);
    s.build();
    return s.text();
}
