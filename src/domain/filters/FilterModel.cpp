/*
 * Describes the controls of a filter editor as data and runs the editor's reactions without a
 * window. A static table, built once from a macro list, gives a control its name, kind, limits,
 * item list, handler and a member pointer into TFilterModel; Control finds the row by name and
 * Value and SetValue work through its pointer. FileKeys builds on that table and ties the sections
 * and keys of a filter file to controls in a fixed order. SetValue and SetRadio only store, so the
 * caller then passes the control's handler to Obsluz, which may adjust the model, gathers its
 * flags and returns what is left to do.
 */
#include "domain/filters/FilterModel.h"

#include <QHash>

namespace {

// Rows of the control table without a list of items name None, which the row macro pastes into
// Items_None. The null pointer counts as zero items in itemCount and ends the loop in Items at
// once.
constexpr const char* const* Items_None = nullptr;
// The model stores a combo's choice as a position in its list, counted from 0, so reordering or
// inserting items changes the meaning of stored numbers. The closing nullptr is the only end mark
// that itemCount and Items look for. The texts are decoded with fromUtf8, so this source has to
// stay in UTF-8.
const char* const Items_PoslCo[] = {"wygrali", "nie przegrali", "remisowali", "nie remisowali",
                                    "nie wygrali", "przegrali", nullptr};
const char* const Items_Umist[] = {"połowie", "tercji", "kwarcie", "1/5", "---------", "dziesiątce",
                                   "dwudziestce", "pięćdziesiątce", "setce", "dwusetce", "pięćsetce", nullptr};
const char* const Items_VyslCo[] = {"+", "+ =", "=", "= -", "-", "+ -", nullptr};
const char* const Items_GolJak[] = {"", ">", "=", "<", nullptr};
const char* const Items_Kde[] = {"U siebie", "Na wyj.", nullptr};
const char* const Items_CastVysl[] = {"wygrana", "remis", "przegrana", "nie przegrana", "nie remis",
                                      "nie wygrana", nullptr};
const char* const Items_KurzJaky[] = {"1 lub 2", "1", "10", "0", "02", "2", "1 a 2", "1 a 0 a 2",
                                      "na faworyta", nullptr};
const char* const Items_TipZondalu[] = {"1", "1 lub 10", "0", "10 lub 0 lub 02", "2", "2 lub 02", nullptr};
const char* const Items_ObaTymy[] = {"Co najmniej 1 przeciwnik", "Oba przeciwnicy", "Gospodarzy", "Goście",
                                     "Tylko jeden zespół", nullptr};
const char* const Items_Sezona[] = {"Bilans v aktualnym sezonu", "Suma bilansu v ostatn. + aktualnym sezonu",
                                    "Bilans v ostatnej a v aktualnej rozgrywke", "Bilans w ostatnim sezonie",
                                    "Przed spotkaniem", nullptr};
const char* const Items_Povrch[] = {"Wszyscy", "Na takiej samej nawierzchni", "Inna nawierzchnia", "Ceglasta",
                                    "Twarda", "Uniwersalny", nullptr};
const char* const Items_Vyska[] = {"Pierwszy jest większy o conajmniej", "Pierwszy jest mniejszy o conajmniej",
                                   "Rożnica wysokości jest maksymalnie", "Oba mają wysokość conajmniej",
                                   "Jeden gracz jest wyższy o conajmniej",
                                   "Pierwszy jest mniejszy LUB większy maksymalnie o",
                                   "Pierwszy jest większy LUB mniejszy maksymalnie o", nullptr};
const char* const Items_Hraci[] = {"Chociaż 1", "Obyd.", "Żaden", "Pierwszy", "Drugi", "Tylko pierwszy",
                                   "Tylko drugi", "Tylko jeden", nullptr};
const char* const Items_TenisDomaci[] = {"tak", "nie", "pierwszy", "drugi", "tylko pierwszy", "tylko drugi",
                                         "obydwaj", "nie pierwszy LUB drugi", "nie drugi LUB pierwszy", nullptr};
const char* const Items_GeLt[] = {">=", "<", nullptr};
const char* const Items_GeLe[] = {">=", "<=", nullptr};
const char* const Items_GtEqLt[] = {">", "=", "<", nullptr};
const char* const Items_AndOr[] = {"i również", "lub", nullptr};
const char* const Items_TLub[] = {"T", "Lub", nullptr};
const char* const Items_TakNie[] = {"tak", "nie", nullptr};
const char* const Items_Souperi[] = {"gospodarze", "gośćie", nullptr};

// Each ZF_PTR macro fills the last four fields of a table row, in the order flag, number, text,
// day, and leaves three of them null. Box and Radio share the flag slot, Spin and Combo the number
// slot, Real and Label the text slot. Value, SetValue and ResetControls depend on exactly one slot
// being set and on its matching the kind.
#define ZF_PTR_Box(n) &TFilterModel::n, nullptr, nullptr, nullptr
#define ZF_PTR_Radio(n) &TFilterModel::n, nullptr, nullptr, nullptr
#define ZF_PTR_Spin(n) nullptr, &TFilterModel::n, nullptr, nullptr
#define ZF_PTR_Combo(n) nullptr, &TFilterModel::n, nullptr, nullptr
#define ZF_PTR_Real(n) nullptr, nullptr, &TFilterModel::n, nullptr
#define ZF_PTR_Label(n) nullptr, nullptr, &TFilterModel::n, nullptr
#define ZF_PTR_Date(n) nullptr, nullptr, nullptr, &TFilterModel::n

// What highlights a tab sheet of the editor.
struct SheetMark {
    // Compared without regard to case by SheetSwitches and Marked.
    const char* sheet;
    // Control names; one of them being true is enough to highlight the sheet.
    QStringList switches;
};
// Built on the first call and shared afterwards. The order of the rows is also the order in which
// ZvyrazniZalozky stores the highlighted sheets. A switch name that Control does not know yields
// an invalid value, which reads as false, so a misspelt entry simply never highlights its sheet.
const std::vector<SheetMark>& sheetMarks()
{
    static const std::vector<SheetMark> marks = {
        {"S1G", {"PGDDC", "PGDDD", "PGDHC", "PGDHV", "PGSDC", "PGSDD", "PGSHC", "PGSHV"}},
        {"SKdyGoly", {"KdyGolyDC", "KdyGolyDD", "KdyGolyHC", "KdyGolyHV", "KdyGolyDosDC", "KdyGolyDosDD",
                      "KdyGolyDosHC", "KdyGolyDosHV"}},
        {"SCast", {"CastDC", "CastDD", "CastHC", "CastHV"}},
        {"SGoly", {"GDC", "GDD", "GHC", "GHV", "GV", "GVD", "VGDC", "VGDD", "VGHC", "VGHV", "OGDC", "OGDD",
                   "OGHC", "OGHV"}},
        {"SVysledek", {"VyslDC", "VyslDD", "VyslHC", "VyslHV"}},
        {"STymy", {"JsouTymy", "UTymyDomaci", "UTymyHoste"}},
        {"SSouperi", {"CBProti", "CBUkazProti"}},
        {"STabulka", {"Rozdil"}},
        {"SVzajemne", {"Vzajemne"}},
        {"SPrognoza", {"Prognoza", "JenTipZondalu", "StejnyTip"}},
        {"SKursy", {"Kurz", "Kurz1", "Kurz2", "Hladina", "HladinaVse", "VyssiKurs", "ZvyseniKursu", "SnizeniKursu"}},
        {"STenis", {"FiltrovatTenis", "Vyska", "CBSkrec", "CBKvalifikant", "CBNasazeny"}},
        {"SDomaciD", {"DDomPosl", "DDomProc", "DDomDal", "DDomDos", "DDomSouc", "DDomZapasu"}},
        {"SHosteV", {"HHosPosl", "HHosProc", "HHosDal", "HHosDos", "HHosSouc", "VHosZapasu"}},
        {"SDomaciC", {"DomPosl", "DomProc", "DomDal", "DomDos", "DomSouc", "DomUmist", "DomZtrata", "DomZapasu"}},
        {"SHosteC", {"HosPosl", "HosProc", "HosDal", "HosDos", "HosSouc", "HosUmist", "HosZtrata", "HosZapasu"}},
        {"StrSouteze", {"SoutezVysledky"}},
        {"SPosledni", {"DCPoslZ", "HCPoslZ", "DDPoslZ", "DVPoslZ", "HDPoslZ", "HVPoslZ", "VCPoslZ", "VDPoslZ",
                       "VVPoslZ", "DDomMinZapas", "DDomDalZapas", "HHosMinZapas", "HHosDalZapas"}},
        {"SFavorit", {"FavDC", "FavDD", "FavHC", "FavHV", "OutDC", "OutDD", "OutHC", "OutHV"}},
    };
    return marks;
}

// Counts up to the closing nullptr; a null list gives 0, which makes every index out of range for
// SetValue and ItemText.
int itemCount(const char* const* items)
{
    int n = 0;
    while (items && items[n])
        ++n;
    return n;
}

// Which handler each control runs; the controls of the four form sheets not named here run
// DomPoslClick. A spin or combo that the original gave a click and a change handler is listed
// with its change handler, which also runs for changes made by code.
struct HandlerRow {
    TFilterHandler handler;
    QStringList controls;
};
// Joins every stem with every suffix, stems in the outer loop: {"Dom", "Hos"} with {"Max",
// "MaxKolik"} gives DomMax, DomMaxKolik, HosMax, HosMaxKolik. The split of prumery into boxes and
// values in handlerRows counts on this order. A single empty suffix returns the stems themselves.
QStringList family(std::initializer_list<const char*> stems, std::initializer_list<const char*> suffixes)
{
    QStringList r;
    for (const char* s : stems)
        for (const char* x : suffixes)
            r << QLatin1String(s) + QLatin1String(x);
    return r;
}
// The names are matched in lower case by Controls, so their spelling here may differ in case from
// the control table. If a name stood in two rows, the later row would win, because Controls
// inserts the rows into a hash one after another.
const std::vector<HandlerRow>& handlerRows()
{
    using H = TFilterHandler;
    static const std::vector<HandlerRow> rows = [] {
        const auto kdyGoly = family({"KdyGolyDC", "KdyGolyDD", "KdyGolyHC", "KdyGolyHV", "KdyGolyDosDC",
                                     "KdyGolyDosDD", "KdyGolyDosHC", "KdyGolyDosHV", "PGDDC", "PGDDD", "PGDHC",
                                     "PGDHV", "PGSDC", "PGSDD", "PGSHC", "PGSHV"},
                                    {""});
        const auto posl = family({"DCPoslZ", "HCPoslZ", "DDPoslZ", "DVPoslZ", "HDPoslZ", "HVPoslZ", "VCPoslZ",
                                  "VDPoslZ", "VVPoslZ"},
                                 {""});
        // Both families use three suffixes with the box first, so the joined list still runs in
        // threes: the first has 6 x 3 = 18 names, and the second starts at index 18, again a
        // multiple of 3.
        const auto prumery = family({"GDC", "GDD", "GHC", "GHV", "GV", "GVD"}, {"", "Jak", "Kolik"})
                             + family({"VGDC", "VGDD", "VGHC", "VGHV", "OGDC", "OGDD", "OGHC", "OGHV"},
                                      {"", "JAK", "KOLIK"});
        const auto favOut = family({"FavDC", "FavDD", "FavHC", "FavHV", "OutDC", "OutDD", "OutHC", "OutHV"}, {""});
        QStringList prumeryHodnoty, prumeryBoxy;
        // Index 0 (GDC) goes to the boxes, 1 (GDCJak) and 2 (GDCKolik) to the values, 3 (GDD) to
        // the boxes again. The boxes then run DomPoslClick and the values FavDCJakChange.
        for (int i = 0; i < prumery.size(); ++i)
            (i % 3 == 0 ? prumeryBoxy : prumeryHodnoty) << prumery[i];
        // The position of the rows matters: the loop after the list extends r[3], which is the
        // CastDDPorovnaniChange row when counted from 0. A row inserted before it would receive
        // those names instead. The loop adds two names for each entry of kdyGoly, for example
        // PGDDCJak and PGDDCKolik.
        std::vector<HandlerRow> r = {
            {H::DomPoslClick,
             QStringList{"NapricSoutezemi", "CBOtocFavority", "CBNePlayOff", "NapricSezonami", "Vzajemne",
                         "StejnaSoutez", "VzajDomaci", "VzajVse", "VzajDoma", "RozdAbsolutne", "Rozdil", "RozdUmist",
                         "RozdUsp", "RozdBody", "RozdTenis", "StejnyPovrch", "ProtiKolikMesicu", "ProtiMesicu",
                         "ProtiKdy", "ProtiOdKdy", "CBProti", "VyslDC", "VyslHC", "VyslDD", "VyslHV", "VyslCANebo",
                         "VyslDANebo"}
                 + prumeryBoxy},
            {H::CastDCClick, QStringList{"CastDC"} + kdyGoly},
            {H::HosDalPoslChange,
             family({"Dom", "Hos", "DDom", "HHos"}, {"PoslKolik", "DalPosl", "DosPosl", "SoucPosl", "Max", "MaxKolik"})
                 + QStringList{"DomProcKolik", "DomZtrataBodu", "DomZtrataJak", "DomZapasuK", "HosZtrataBodu",
                               "HosZtrataJak", "HosZapasuK", "DDomZapasuK", "VHosZapasuK", "HFav", "DFav",
                               "RozdUspKolik", "RozdBodyKolik"}
                 + family({"DCPoslZ", "HCPoslZ", "DDPoslZ", "DVPoslZ", "HDPoslZ", "HVPoslZ", "VCPoslZ", "VDPoslZ",
                           "VVPoslZ"},
                          {"Jak", "Kolik"})},
            {H::CastDDPorovnaniChange,
             family({"CastDC", "CastDD", "CastHC", "CastHV"}, {"Porovnani", "Kolik"}) + QStringList{"KdyGolyOd", "KdyGolyDo"}},
            {H::FavDCJakChange,
             prumeryHodnoty + family({"FavDC", "FavDD", "FavHC", "FavHV", "OutDC", "OutDD", "OutHC", "OutHV"},
                                     {"Jak", "Kolik"})
                 + family({"VyslDC", "VyslHC", "VyslDD", "VyslHV"}, {"Jak", "Kolik"})
                 + QStringList{"VysledekD", "VysledekH", "CastKdy", "FavKurs", "OutKurs", "CBObaTymy", "VzajemneProc",
                               "ProtiOKolik"}},
            {H::JsouTymyClick, {"JsouTymy", "Prognoza", "PrognozaOd", "PrognozaDo", "PrgAbsol"}},
            {H::CBSkrecClick,
             {"CBSkrec", "CBVRemiza", "CBVRemizaKolik", "CBVRemizaJak", "UTymyDomaci", "UTymyHoste", "JenTipZondalu",
              "StejnyTip", "Vyska", "VyskaJak", "VyskaKolik", "CBSkrecKdy", "CBSkrecDom", "CBSkrecDomJak", "CBSkrecHos",
              "CBSkrecHosJak"}},
            {H::DDPoslZClick, posl + QStringList{"DDomMinZapas", "DDomDalZapas", "HHosMinZapas", "HHosDalZapas"}},
            {H::CBSouvisleClick, {"CBSouvisle", "ZaKolikDnu", "VahaPlus", "VahaMinus"}},
            {H::SVyslLetosniClick,
             QStringList{"SVyslLetosni", "SVyslLetosniMinula", "SVyslMinula", "CastKolikZapasu"}
                 + family({"SVyslDomaci", "SVyslRemiza", "SVyslHoste"}, {"", "Jak", "Kolik"})},
            {H::SoutezVysledkyClick, {"SoutezVysledky"}},
            {H::TenisDvouhryClick,
             {"TenisVynechat", "TenisJen", "TenisDvouhry", "TenisCtyrhry", "TenisMuzi", "TenisZeny", "TenisDotace",
              "TenisDotaceKolik", "TenisDomaci", "TenisDomaciCB", "CBAntuka", "CBTvrdy", "CBHala", "CBTrava",
              "CBJenPovrch"}},
            {H::FiltrovatTenisClick, {"FiltrovatTenis"}},
            {H::UTymySezonaChange,
             QStringList{"UTymySezona", "UTymyZapasu"}
                 + family({"UTymyDCVyher", "UTymyDCRemiz", "UTymyDCProher", "UTymyDDVyher", "UTymyDDRemiz",
                           "UTymyDDProher", "UTymyHCVyher", "UTymyHCRemiz", "UTymyHCProher", "UTymyHVVyher",
                           "UTymyHVRemiz", "UTymyHVProher"},
                          {"", "Jak", "Kolik"})},
            {H::FavDCClick, favOut},
            {H::FavOutZapasuKolikClick, {"FavOutZapasu", "FavOutZapasuKolik"}},
            {H::HladinaClick, {"JakyTipZondalu"}},  // and every control of "Kursy" (below)
            {H::VzajemneLetChange, {"VzajemneLet", "VzajMin"}},
            {H::CBUkazProtiClick, {"CBUkazProti"}},
            {H::MezProtiChange, {"MezProti", "MinZap"}},
            {H::None,
             QStringList{"DomProcJak", "HosProcJak", "HosProcKolik", "DDomProcJak", "DDomProcKolik", "HHosProcJak",
                         "HHosProcKolik", "CelkemAnd", "CelkemOr", "DomaAnd", "DomaOr", "UTymyANebo", "CBNasazeny",
                         "CBNasazenyJak", "CBKvalifikant", "CBKvalifikantJak", "HVPoslZCO", "MuselPoslZap",
                         "DDomMinZapasKde", "DDomDalZapasKde", "HHosMinZapasKde", "HHosDalZapasKde", "CBSouperiKdy",
                         "CBSouperiKdyJak", "CastDD", "CastHC", "CastHV", "CastKolik", "TXTTym"}
                 + family({"DCPoslZ", "HCPoslZ", "DDPoslZ", "DVPoslZ", "HDPoslZ", "VCPoslZ", "VDPoslZ", "VVPoslZ"},
                          {"Co"})
                 + family({"CastDC", "CastDD", "CastHC", "CastHV"}, {"Jak", "Zapas", "ZapasJak"})},
        };
        // The comparison and value boxes of "Bramki" and "1. gol".
        for (const QString& b : kdyGoly)
            r[3].controls << b + QStringLiteral("Jak") << b + QStringLiteral("Kolik");
        return r;
    }();
    return rows;
}

// Tells whether a control that no row lists gets DomPoslClick by its sheet alone. The comparison
// is exact, including case, unlike the name lookups.
bool isFormSheet(const char* sheet)
{
    for (const char* s : {"SDomaciC", "SHosteC", "SDomaciD", "SHosteV"})
        if (qstrcmp(sheet, s) == 0)
            return true;
    return false;
}

}  // namespace

// Expands the macro list into rows and then gives each row its handler. The vector is never
// changed after it is built, so the pointers handed out by Control and kept in FileKeys stay valid
// and can be compared to tell controls apart. It must not call Control, whose own index is built
// from this table.
const std::vector<TFilterControl>& TFilterModel::Controls()
{
// Turns one entry of the list into a row: the name, the sheet and the default are taken as text,
// the kind selects the ZF_PTR macro and the item name selects an Items_ array. A kind or list name
// without a matching macro or array does not compile.
#define ZF_ROW(n, k, s, c, it, lo, hi, d) {#n, TFilterKind::k, #s, c, Items_##it, lo, hi, #d, ZF_PTR_##k(n)},
    static const std::vector<TFilterControl> controls = [] {
        std::vector<TFilterControl> all = {ZONDAL_FILTER_CONTROLS(ZF_ROW)};
        // Handler by lower-case control name, turned around from the rows, which go from a handler
        // to its controls.
        QHash<QString, TFilterHandler> listed;
        for (const HandlerRow& row : handlerRows())
            for (const QString& c : row.controls)
                listed.insert(c.toLower(), row.handler);
        for (TFilterControl& c : all) {
            const QString key = QString::fromLatin1(c.name).toLower();
            // The order of the tests decides: an explicit row comes first, then the sheet SKursy,
            // then the four form sheets. A control listed under None counts as listed, so the None
            // row is what keeps a control of those sheets from getting the sheet's handler. For
            // example, DomProcJak stays at None whatever its sheet. A control that meets no test
            // keeps the handler value its row was created with.
            if (listed.contains(key))
                c.handler = listed.value(key);
            else if (qstrcmp(c.sheet, "SKursy") == 0)
                c.handler = TFilterHandler::HladinaClick;
            else if (isFormSheet(c.sheet))
                c.handler = TFilterHandler::DomPoslClick;
        }
        return all;
    }();
#undef ZF_ROW
    return controls;
}

// Finds a control by name without regard to case; null for an unknown name, which the callers here
// test before they use it. The pointer refers to the shared static table, so the caller neither
// owns nor frees it.
const TFilterControl* TFilterModel::Control(QAnyStringView name)
{
    // Maps the lower-case name to the position in Controls, built once on the first lookup. Two
    // controls whose names differ only in case would share an entry, and the later one would win.
    static const QHash<QString, int> byName = [] {
        QHash<QString, int> h;
        const auto& all = Controls();
        for (int i = 0; i < int(all.size()); ++i)
            h.insert(QString::fromLatin1(all[size_t(i)].name).toLower(), i);
        return h;
    }();
    // The index 0 is a valid control, so -1 is passed as the value for a missing name.
    const int i = byName.value(name.toString().toLower(), -1);
    return i < 0 ? nullptr : &Controls()[size_t(i)];
}

// Returns the switches as a list of its own; a sheet that is not in the table gives an empty list,
// the same as a sheet with nothing to highlight it.
QStringList TFilterModel::SheetSwitches(QAnyStringView sheet)
{
    for (const SheetMark& m : sheetMarks())
        if (QAnyStringView::compare(sheet, QLatin1String(m.sheet), Qt::CaseInsensitive) == 0)
            return m.switches;
    return {};
}

// Reads the result of the last ZvyrazniZalozky and computes nothing, so after SetValue or SetRadio
// it still gives the old state until the highlights are refreshed. FavDCClick in Obsluz makes use
// of that delay.
bool TFilterModel::Marked(QAnyStringView sheet) const
{
    return zvyraznene_.contains(sheet.toString(), Qt::CaseInsensitive);
}

// Rebuilds the list from the current values, so it can be called at any time and leaves nothing
// behind from earlier states.
void TFilterModel::ZvyrazniZalozky()
{
    zvyraznene_.clear();
    for (const SheetMark& m : sheetMarks())
        for (const QString& s : m.switches)
            if (Value(s).toBool()) {
                zvyraznene_ << QString::fromLatin1(m.sheet);
                // Stops at the first switch that is on, so a sheet enters the list once however
                // many of its switches are set.
                break;
            }
}

// Looks among the controls first and then among the plain labels, which have a caption but no row
// in the control table. A name found in neither gives a null QString.
QString TFilterModel::Caption(QAnyStringView name)
{
    if (const TFilterControl* c = Control(name))
        return QString::fromUtf8(c->caption);
#define ZF_LABEL(n, s, c) {QStringLiteral(#n).toLower(), QStringLiteral(c)},
    static const QHash<QString, QString> labels = {ZONDAL_FILTER_LABELS(ZF_LABEL)};
#undef ZF_LABEL
    return labels.value(name.toString().toLower());
}

// An unknown name and a control without a list both give an empty result, since the loop condition
// tests the row, its list and the end mark in that order.
QStringList TFilterModel::Items(QAnyStringView name)
{
    QStringList r;
    const TFilterControl* c = Control(name);
    for (int i = 0; c && c->items && c->items[i]; ++i)
        r << QString::fromUtf8(c->items[i]);
    return r;
}

// Empty for a control that is not a combo and for a combo with no choice (-1). The upper bound is
// checked as well, because the number field can be written directly without the check in SetValue.
QString TFilterModel::ItemText(QAnyStringView name) const
{
    const TFilterControl* c = Control(name);
    if (!c || c->kind != TFilterKind::Combo)
        return {};
    const int i = this->*(c->number);
    return i >= 0 && i < itemCount(c->items) ? QString::fromUtf8(c->items[i]) : QString();
}

// Returns the field in its own type, wrapped in a QVariant; an unknown name gives an invalid one.
// The slot that is set decides, not the kind, so a combo returns its index and not its text;
// ItemText gives the text.
QVariant TFilterModel::Value(QAnyStringView name) const
{
    const TFilterControl* c = Control(name);
    if (!c)
        return {};
    if (c->flag)
        return this->*(c->flag);
    if (c->number)
        return this->*(c->number);
    if (c->text)
        return this->*(c->text);
    // Reached only when the other three slots are null. The day slot is used without a test, so a
    // row must always have one slot set.
    return this->*(c->day);
}

// Stores a value under the limits of the control's kind. It runs no handler, refreshes no
// highlights and does not clear the rest of a radio group; SetRadio and Obsluz do that. The result
// is false only for an unknown name, so a value that was limited or refused still returns true.
bool TFilterModel::SetValue(QAnyStringView name, const QVariant& value)
{
    const TFilterControl* c = Control(name);
    if (!c)
        return false;
    switch (c->kind) {
    case TFilterKind::Box:
    case TFilterKind::Radio:
        this->*(c->flag) = value.toBool();
        break;
    case TFilterKind::Spin:
        // Limits apply only when min is below max: with 0 and 100, a value of 150 is stored as
        // 100. Equal limits, such as 0 and 0, mean no limit at all. The test also keeps std::clamp
        // from being called with min above max, which is undefined. A text that is no number
        // arrives as 0 and is then limited too.
        this->*(c->number) = c->min < c->max ? std::clamp(value.toInt(), c->min, c->max) : value.toInt();
        break;
    case TFilterKind::Combo: {
        const int i = value.toInt();
        // An index outside the list is stored as -1, no choice, rather than moved to the nearest
        // item: in a list of 3, both 3 and -5 become -1. A value that cannot be converted becomes
        // 0 and so picks the first item.
        this->*(c->number) = i >= 0 && i < itemCount(c->items) ? i : -1;
        break;
    }
    case TFilterKind::Real:
    case TFilterKind::Label:
        this->*(c->text) = value.toString();
        break;
    case TFilterKind::Date:
        this->*(c->day) = value.toDouble();
        break;
    }
    return true;
}

// Copies the fields of the controls from a newly constructed model, so the defaults come from the
// member initialisers and not from the default text in the table. Fields that no control points to
// keep their values, and no handler runs. The highlights are refreshed at the end because they
// depend on the values just replaced.
void TFilterModel::ResetControls()
{
    const TFilterModel fresh;
    for (const TFilterControl& c : Controls()) {
        if (c.flag)
            this->*(c.flag) = fresh.*(c.flag);
        else if (c.number)
            this->*(c.number) = fresh.*(c.number);
        else if (c.text)
            this->*(c.text) = fresh.*(c.text);
        else
            this->*(c.day) = fresh.*(c.day);
    }
    ZvyrazniZalozky();
}

// The order of this list is part of its meaning: a filter file is read key by key in this order
// and changed controls run their handlers as they come. Keys that look as if they could be grouped
// are therefore kept apart, and a new key should be placed with care. A control may appear under
// two keys.
const std::vector<TFilterKey>& TFilterModel::FileKeys()
{
    static const std::vector<TFilterKey> keys = [] {
        std::vector<TFilterKey> r;
        using C = TFilterCodec;
        // A null default marks a key whose control keeps its present value when the key is
        // missing. The lambda k turns it into a flag, because an empty default text alone could
        // not be told from a real empty default.
        const char* const current = nullptr;
        // Resolves the control by name at once, so each key holds a pointer into the Controls
        // table. A misspelt control name still compiles and leaves a null pointer in the key.
        auto k = [&r](const QString& sec, const QString& key, C codec, const char* def, const QString& control) {
            r.push_back({sec, key, codec, def ? QString::fromLatin1(def) : QString(), def == nullptr, Control(control)});
        };
        auto s = [](const char* t) { return QString::fromLatin1(t); };
        // Value keys named after the check box key: {X}, {X}Jak, {X}Kolik.
        auto trojice = [&](const QString& sec, const QString& key, const QString& control, const char* kolik,
                           const char* jak = "Jak", const char* kolikName = "Kolik") {
            k(sec, key, C::B, "0", control);
            k(sec, key + s("Jak"), C::X, "0", control + s(jak));
            k(sec, key + s("Kolik"), C::I, kolik, control + s(kolikName));
        };
        // With x = "DDC" this adds the keys PGDDC, PGDDCJak and PGDDCKolik to section G1, with the
        // defaults 0, 0 and 60, for the controls of the same names.
        for (const char* x : {"DDC", "DDD", "DHC", "DHV", "SDC", "SDD", "SHC", "SHV"})
            trojice(s("G1"), s("PG") + s(x), s("PG") + s(x), "60");
        k(s("GMin"), s("Od"), C::I, "0", s("KdyGolyOd"));
        k(s("GMin"), s("Do"), C::I, "20", s("KdyGolyDo"));
        // Here the key is shorter than the control: DCKolik in section GKdyDal belongs to
        // KdyGolyDCKolik, and DCKolik in GKdyDos to KdyGolyDosDCKolik. Only the section tells the
        // two keys apart.
        for (const char* x : {"DC", "DD", "HC", "HV"})
            trojice(s("GKdyDal"), s(x), s("KdyGoly") + s(x), "20");
        for (const char* x : {"DC", "DD", "HC", "HV"})
            trojice(s("GKdyDos"), s(x), s("KdyGolyDos") + s(x), "20");
        k(s("Cast"), s("Jaka"), C::I, "1", s("CastKdy"));
        for (const char* x : {"DC", "DD", "HC", "HV"}) {
            const QString c = s("Cast") + s(x);
            k(s("Cast"), s(x), C::B, "0", c);
            k(s("Cast"), s(x) + s("Jak"), C::X, "0", c + s("Jak"));
            k(s("Cast"), s(x) + s("Zapas"), C::B, "0", c + s("Zapas"));
            k(s("Cast"), s(x) + s("ZapasJak"), C::X, "0", c + s("ZapasJak"));
            k(s("Cast"), s(x) + s("Porovnani"), C::X, "0", c + s("Porovnani"));
            k(s("Cast"), s(x) + s("Kolik"), C::I, "20", c + s("Kolik"));
        }
        k(s("Cast"), s("Kolik"), C::B, "0", s("CastKolik"));
        k(s("Cast"), s("KolikZapasu"), C::I, "5", s("CastKolikZapasu"));
        k(s("Tenis"), s("Skrec"), C::B, "0", s("CBSkrec"));
        k(s("Tenis"), s("SkrecKdy"), C::I, "30", s("CBSkrecKdy"));
        k(s("Tenis"), s("SkrecDom"), C::B, "0", s("CBSkrecDom"));
        k(s("Tenis"), s("SkrecHos"), C::B, "0", s("CBSkrecHos"));
        k(s("Tenis"), s("SkrecDomJak"), C::X, "1", s("CBSkrecDomJak"));
        k(s("Tenis"), s("SkrecHosJak"), C::X, "1", s("CBSkrecHosJak"));
        trojice(s("Tenis"), s("Vyska"), s("Vyska"), "15");
        k(s("Tipy"), s("NePlayOff"), C::B, "0", s("CBNePlayOff"));
        k(s("Tenis"), s("JenPovrch"), C::B, "0", s("CBJenPovrch"));
        const char* maxima[][2] = {{"VyslDMax", "DomMax"}, {"VyslDDMax", "DDomMax"}, {"VyslHMax", "HosMax"},
                                   {"VyslHHMax", "HHosMax"}};
        for (auto& m : maxima)
            k(s("Vysledek"), s(m[0]), C::B, "0", s(m[1]));
        // A second pass over the same pairs, because all four boxes come before their four
        // numbers: VyslDMax to VyslHHMax first, then VyslDMaxKolik for DomMaxKolik and so on.
        for (auto& m : maxima)
            k(s("Vysledek"), s(m[0]) + s("Kolik"), C::I, "5", s(m[1]) + s("Kolik"));
        for (const char* x : {"VyslDC", "VyslHC", "VyslDD", "VyslHV"})
            k(s("Vysledek"), s(x), C::B, "0", s(x));
        k(s("Vysledek"), s("VysledekD"), C::I, "1", s("VysledekD"));
        k(s("Vysledek"), s("VysledekH"), C::I, "0", s("VysledekH"));
        // The boxes above run DC, HC, DD, HV, while these keys and the next ones run DC, DD, HC,
        // HV. Replacing the loops with trojice would change the reading order.
        for (const char* x : {"VyslDCJak", "VyslDDJak", "VyslHCJak", "VyslHVJak"})
            k(s("Vysledek"), s(x), C::X, "0", s(x));
        for (const char* x : {"VyslDCKolik", "VyslDDKolik", "VyslHCKolik", "VyslHVKolik"})
            k(s("Vysledek"), s(x), C::I, "30", s(x));
        k(s("Vysledek"), s("VyslCANebo"), C::X, current, s("VyslCANebo"));
        k(s("Vysledek"), s("VyslDANebo"), C::X, "0", s("VyslDANebo"));
        for (const char* x : {"GDC", "GDD", "GHC", "GHV", "GV", "GVD"})
            k(s("Goly"), s(x) + s("Jak"), C::X, "0", s(x) + s("Jak"));
        // The keys end in Jak but these eight controls end in JAK. Control ignores case, so the
        // spelling matters only for agreement with the control table.
        for (const char* x : {"OGDC", "OGDD", "OGHC", "OGHV", "VGDC", "VGDD", "VGHC", "VGHV"})
            k(s("Goly"), s(x) + s("Jak"), C::X, "0", s(x) + s("JAK"));
        k(s("Tenis"), s("Kvalifikant"), C::B, "0", s("CBKvalifikant"));
        k(s("Tenis"), s("KvalifikantJ"), C::X, "0", s("CBKvalifikantJak"));
        k(s("Tenis"), s("Nasazeny"), C::B, "0", s("CBNasazeny"));
        k(s("Tenis"), s("NasazenyJ"), C::X, "0", s("CBNasazenyJak"));
        k(s("Proti"), s("Ukaz"), C::B, "0", s("CBUkazProti"));
        k(s("Proti"), s("Mez"), C::I, "20", s("MezProti"));
        k(s("Proti"), s("Souperu"), C::I, "3", s("MinZap"));
        k(s("Tipy"), s("Zondal"), C::B, "0", s("JenTipZondalu"));
        k(s("Tipy"), s("ZondalCo"), C::X, "0", s("JakyTipZondalu"));
        for (const char* x : {"GDC", "GDD", "GHC", "GHV", "VGDC", "VGDD", "VGHC", "VGHV", "OGDC", "OGDD", "OGHC",
                              "OGHV", "GV", "GVD"}) {
            // GV and GVD start with G and take Kolik; the names starting with V or O take KOLIK,
            // so the key VGDCKolik belongs to the control VGDCKOLIK.
            const bool upper = x[0] == 'V' || x[0] == 'O';
            k(s("Goly"), s(x), C::B, "0", s(x));
            k(s("Goly"), s(x) + s("Kolik"), C::G10, "25", s(x) + s(upper ? "KOLIK" : "Kolik"));
        }
        k(s("Domaci"), s("DZ"), C::B, "0", s("DomZapasu"));
        k(s("Domaci"), s("DZK"), C::I, "5", s("DomZapasuK"));
        k(s("Domaci"), s("DDZ"), C::B, "0", s("DDomZapasu"));
        k(s("Domaci"), s("DDZK"), C::I, "5", s("DDomZapasuK"));
        k(s("Hoste"), s("HZ"), C::B, "0", s("HosZapasu"));
        k(s("Hoste"), s("HZK"), C::I, "5", s("HosZapasuK"));
        k(s("Hoste"), s("VHZ"), C::B, "0", s("VHosZapasu"));
        k(s("Hoste"), s("VHZK"), C::I, "5", s("VHosZapasuK"));
        k(s("UT"), s("Domaci"), C::B, "0", s("UTymyDomaci"));
        k(s("UT"), s("Sezona"), C::X, "0", s("UTymySezona"));
        k(s("UT"), s("ANebo"), C::X, "0", s("UTymyANebo"));
        k(s("UT"), s("Hoste"), C::B, "0", s("UTymyHoste"));
        for (const char* e : {"DC", "DD", "HC", "HV"})
            for (const char* v : {"Vyher", "Remiz", "Proher"}) {
                // UTymyZapasu has its place in the middle of the triples: after the three HCVyher
                // keys and before HCRemiz. The condition is true once in the twelve rounds, so the
                // key is added once.
                if (qstrcmp(e, "HC") == 0 && qstrcmp(v, "Remiz") == 0)
                    k(s("UT"), s("UTymyZapasu"), C::I, "5", s("UTymyZapasu"));
                trojice(s("UT"), s(e) + s(v), s("UTymy") + s(e) + s(v), "50");
            }
        k(s("VS"), s("VS"), C::B, "0", s("SoutezVysledky"));
        k(s("VS"), s("SezLetosni"), C::B, "0", s("SVyslLetosni"));
        k(s("VS"), s("SezLetosniMinula"), C::B, "0", s("SVyslLetosniMinula"));
        k(s("VS"), s("SezMinula"), C::B, "1", s("SVyslMinula"));
        for (const char* v : {"Domaci", "Remiza", "Hoste"})
            trojice(s("VS"), s("Sez") + s(v), s("SVysl") + s(v), "50");
        k(s("Tenis"), s("OtocF"), C::B, "0", s("CBOtocFavority"));
        k(s("Tenis"), s("DFav"), C::X, "0", s("DFav"));
        k(s("Tenis"), s("HFav"), C::X, "0", s("HFav"));
        k(s("VzajRem"), s("Akt"), C::B, "0", s("CBVRemiza"));
        k(s("VzajRem"), s("Kolik"), C::I, "30", s("CBVRemizaKolik"));
        k(s("VzajRem"), s("Jak"), C::X, "0", s("CBVRemizaJak"));
        k(s("Bilance"), s("Souvisle"), C::B, "0", s("CBSouvisle"));
        k(s("Tenis"), s("Domaci"), C::B, "0", s("TenisDomaci"));
        k(s("Tenis"), s("DomaciCB"), C::X, "0", s("TenisDomaciCB"));
        k(s("Rozdil"), s("Umist"), C::B, "1", s("RozdUmist"));
        k(s("Rozdil"), s("Tenis"), C::B, "0", s("RozdTenis"));
        k(s("Rozdil"), s("Usp"), C::B, "0", s("RozdUsp"));
        k(s("Rozdil"), s("Rozdil"), C::B, "0", s("Rozdil"));
        k(s("Rozdil"), s("UspKolik"), C::I, "10", s("RozdUspKolik"));
        k(s("Rozdil"), s("Body"), C::B, "0", s("RozdBody"));
        k(s("Rozdil"), s("BodyKolik"), C::I, "10", s("RozdBodyKolik"));
        k(s("Rozdil"), s("Absolutne"), C::B, "0", s("RozdAbsolutne"));
        k(s("Hladiny"), s("Hladina"), C::B, "0", s("Hladina"));
        k(s("Hladiny"), s("HladinaP"), C::I, "90", s("HladinaP"));
        k(s("Hladiny"), s("HladinaVse"), C::B, "0", s("HladinaVse"));
        k(s("Hladiny"), s("HladinaVseP"), C::I, "90", s("HladinaVseP"));
        k(s("Celkem"), s("Napric"), C::B, "1", s("NapricSoutezemi"));
        // ZaKolikDnu and NapricSoutezemi each have a second key in section Jak further down, with
        // the same defaults. A reader that applies the keys in this order lets the later one
        // decide, while FileKey reports this earlier one.
        k(s("Celkem"), s("ZaKolikDnu"), C::I, "100", s("ZaKolikDnu"));
        k(s("Celkem"), s("VahaPlus"), C::I, "1", s("VahaPlus"));
        k(s("Celkem"), s("VahaMinus"), C::I, "-1", s("VahaMinus"));
        // Each row holds the key, its default and the control, since the names do not follow one
        // pattern: the key Pouze belongs to TenisJen and Antuka to CBAntuka.
        const char* tenis[][3] = {{"Dvouhry", "1", "TenisDvouhry"}, {"Ctyrhry", "0", "TenisCtyrhry"},
                                  {"Dotace", "1", "TenisDotace"},   {"StejnyTip", "0", "StejnyTip"},
                                  {"Vynechat", "0", "TenisVynechat"}, {"Pouze", "0", "TenisJen"},
                                  {"Muzi", "1", "TenisMuzi"},       {"Zeny", "1", "TenisZeny"},
                                  {"Antuka", "1", "CBAntuka"},      {"Tvrdy", "1", "CBTvrdy"},
                                  {"Hala", "1", "CBHala"},          {"Trava", "1", "CBTrava"}};
        for (auto& t : tenis)
            k(s("Tenis"), s(t[0]), C::B, t[1], s(t[2]));
        k(s("Tenis"), s("DotaceKolik"), C::I, "25", s("TenisDotaceKolik"));
        k(s("Tenis"), s("Filtrovat"), C::B, "0", s("FiltrovatTenis"));
        k(s("SrovnaniK"), s("Vyssi"), C::B, "0", s("VyssiKurs"));
        k(s("SrovnaniK"), s("VyssiP"), C::I, "15", s("VyssiKursP"));
        k(s("SrovnaniK"), s("Zvyseni"), C::B, "0", s("ZvyseniKursu"));
        k(s("SrovnaniK"), s("ZvyseniP"), C::I, "20", s("ZvyseniKursuP"));
        k(s("SrovnaniK"), s("Snizeni"), C::B, "0", s("SnizeniKursu"));
        k(s("SrovnaniK"), s("SnizeniP"), C::I, "20", s("SnizeniKursuP"));
        // The same keys serve both sections and only the controls differ: Dom and DDom for Domaci,
        // Hos and HHos for Hoste. Hence DPosledniN in Domaci belongs to DDomPoslKolik and in Hoste
        // to HHosPoslKolik.
        for (const char* side : {"Domaci", "Hoste"}) {
            const bool home = side[0] == 'D';
            const QString sec = s(side), t = s(home ? "Dom" : "Hos"), tt = s(home ? "DDom" : "HHos");
            for (const QString& d : {s(""), s("D")}) {
                const QString c = d.isEmpty() ? t : tt;
                k(sec, d + s("Posledni"), C::B, "0", c + s("Posl"));
                k(sec, d + s("PosledniN"), C::I, "4", c + s("PoslKolik"));
                k(sec, d + s("PosledniZap"), C::I, "5", c + s("PoslZap"));
                k(sec, d + s("PosledniCo"), C::X, "0", c + s("PoslCo"));
            }
            for (const QString& d : {s(""), s("D")}) {
                const QString c = d.isEmpty() ? t : tt;
                k(sec, d + s("Proc"), C::B, "0", c + s("Proc"));
                k(sec, d + s("ProcJak"), C::X, "0", c + s("ProcJak"));
                k(sec, d + s("ProcKolik"), C::I, "75", c + s("ProcKolik"));
            }
            // The key prefix is Dom or DDom even in section Hoste, so it must not be built from t
            // or tt. In Hoste, DomDalKolik belongs to HosDalKolik and DDomDalKolik to
            // HHosDalKolik.
            for (const char* g : {"Dal", "Dos", "Souc"})
                for (const QString& d : {s("Dom"), s("DDom")}) {
                    const QString c = (d == s("Dom") ? t : tt) + s(g);
                    k(sec, d + s(g), C::B, "0", c);
                    k(sec, d + s(g) + s("Posl"), C::I, "4", c + s("Posl"));
                    k(sec, d + s(g) + s("Zap"), C::I, "5", c + s("Zap"));
                    k(sec, d + s(g) + s("Jak"), C::X, "0", c + s("Jak"));
                    k(sec, d + s(g) + s("Kolik"), C::I, "2", c + s("Kolik"));
                }
            k(sec, s("DUmisteni"), C::B, "0", t + s("Umist"));
            k(sec, s("DUmisteniN"), C::I, "1", t + s("UmistKolik"));
            k(sec, s("DUmisteniK"), C::X, "0", t + s("UmistKde"));
            // Unlike the DUmisteni keys above, which start with D in both sections, these take the
            // letter of the side: DZtrataBodu in Domaci, HZtrataBodu in Hoste.
            const QString z = s(home ? "DZtrata" : "HZtrata");
            k(sec, z, C::B, "0", t + s("Ztrata"));
            k(sec, z + s("Jak"), C::X, "0", t + s("ZtrataJak"));
            k(sec, z + s("Bodu"), C::I, "5", t + s("ZtrataBodu"));
        }
        k(s("Jak"), s("Dnu"), C::I, "100", s("ZaKolikDnu"));
        k(s("Jak"), s("Napric"), C::B, "1", s("NapricSoutezemi"));
        k(s("Jak"), s("NapricSez"), C::B, "0", s("NapricSezonami"));
        k(s("Jak"), s("CelkemAnd"), C::B, "1", s("CelkemAnd"));
        k(s("Jak"), s("CelkemOr"), C::B, "0", s("CelkemOr"));
        k(s("Jak"), s("DomaAnd"), C::B, "1", s("DomaAnd"));
        k(s("Jak"), s("DomaOr"), C::B, "0", s("DomaOr"));
        // Each round gives two F triples and then two O triples: FDC, FDD, ODC, ODD in the first,
        // FHC, FHV, OHC, OHV in the second. FDCKolik belongs to FavDCKolik with the default 50,
        // ODCKolik to OutDCKolik with 25.
        for (const char* pair : {"DC", "HC"}) {
            const QString a = s(pair), b = s(pair[0] == 'D' ? "DD" : "HV");
            for (const char* fo : {"F", "O"})
                for (const QString& x : {a, b})
                    trojice(s("FO"), s(fo) + x, s(fo[0] == 'F' ? "Fav" : "Out") + x, fo[0] == 'F' ? "50" : "25");
        }
        k(s("FO"), s("FKurs"), C::K100, "150", s("FavKurs"));
        k(s("FO"), s("OKurs"), C::K100, "350", s("OutKurs"));
        k(s("FO"), s("Zapasu"), C::B, "0", s("FavOutZapasu"));
        k(s("FO"), s("ZapasuK"), C::I, "3", s("FavOutZapasuKolik"));
        k(s("Posl"), s("DDomMinZap"), C::B, "0", s("DDomMinZapas"));
        k(s("Posl"), s("DDomMinZapKde"), C::X, "0", s("DDomMinZapasKde"));
        k(s("Posl"), s("HHosMinZap"), C::B, "0", s("HHosMinZapas"));
        k(s("Posl"), s("HHosMinZapKde"), C::X, "1", s("HHosMinZapasKde"));
        k(s("Posl"), s("DDomDalZap"), C::B, "0", s("DDomDalZapas"));
        k(s("Posl"), s("DDomDalZapKde"), C::X, "0", s("DDomDalZapasKde"));
        k(s("Posl"), s("HHosDalZap"), C::B, "0", s("HHosDalZapas"));
        k(s("Posl"), s("HHosDalZapKde"), C::X, "1", s("HHosDalZapasKde"));
        const char* posl[][2] = {{"DomaciC", "DCPoslZ"}, {"DomaciD", "DDPoslZ"}, {"DomaciV", "DVPoslZ"},
                                 {"HosteC", "HCPoslZ"},  {"HosteD", "HDPoslZ"},  {"HosteV", "HVPoslZ"},
                                 {"VzajC", "VCPoslZ"},   {"VzajD", "VDPoslZ"},   {"VzajV", "VVPoslZ"}};
        for (auto& p : posl) {
            k(s("Posl"), s(p[0]), C::B, "0", s(p[1]));
            // HVPoslZCO is the one control of the nine with a capital ending, while its key is
            // still HosteVCo.
            k(s("Posl"), s(p[0]) + s("Co"), C::X, "0", s(p[1]) + s(qstrcmp(p[1], "HVPoslZ") == 0 ? "CO" : "Co"));
            k(s("Posl"), s(p[0]) + s("Jak"), C::X, "0", s(p[1]) + s("Jak"));
            k(s("Posl"), s(p[0]) + s("Kolik"), C::I, "1", s(p[1]) + s("Kolik"));
        }
        k(s("Posl"), s("Zapas"), C::B, "0", s("MuselPoslZap"));
        // The number is part of the section and of the control names, not of the key: Od in
        // section Kurz1 belongs to KurzOd1, Od in section Kurz to KurzOd.
        for (const char* n : {"", "1", "2"}) {
            const QString sec = s("Kurz") + s(n);
            k(sec, s("JeK"), C::B, "0", s("Kurz") + s(n));
            k(sec, s("Jaky"), C::X, "0", s("KurzJaky") + s(n));
            k(sec, s("Od"), C::K100, "100", s("KurzOd") + s(n));
            k(sec, s("Do"), C::K100, "180", s("KurzDo") + s(n));
        }
        k(s("Prognoza"), s("JePrognoza"), C::B, "0", s("Prognoza"));
        k(s("Prognoza"), s("Od"), C::I, "0", s("PrognozaOd"));
        k(s("Prognoza"), s("Do"), C::I, "1000", s("PrognozaDo"));
        k(s("Prognoza"), s("Absolutne"), C::B, "0", s("PrgAbsol"));
        k(s("Vzajemne"), s("JsouVzajemne"), C::B, "0", s("Vzajemne"));
        k(s("Vzajemne"), s("ProcDoma"), C::I, "50", s("VzajemneProc"));
        k(s("Vzajemne"), s("Let"), C::I, "2", s("VzajemneLet"));
        k(s("Vzajemne"), s("Min"), C::I, "1", s("VzajMin"));
        k(s("Vzajemne"), s("StejnaSoutez"), C::B, "0", s("StejnaSoutez"));
        k(s("Vzajemne"), s("VzajVse"), C::B, "1", s("VzajVse"));
        k(s("Vzajemne"), s("VzajDoma"), C::B, "0", s("VzajDoma"));
        k(s("Vzajemne"), s("VzajDomaci"), C::B, "1", s("VzajDomaci"));
        k(s("Filtry"), s("JsouTymy"), C::B, "0", s("JsouTymy"));
        k(s("Filtry"), s("Tymy"), C::S, "", s("TXTTym"));
        k(s("Filtry"), s("TymyCBObaI"), C::X, "0", s("CBObaTymy"));
        k(s("Proti"), s("JeProti"), C::B, "0", s("CBProti"));
        k(s("Proti"), s("Kdy"), C::D, current, s("ProtiKdy"));
        k(s("Proti"), s("OKolik"), C::I, "20", s("ProtiOKolik"));
        k(s("Proti"), s("Povrch"), C::B, current, s("StejnyPovrch"));
        k(s("Proti"), s("SouperiKdy"), C::B, "0", s("CBSouperiKdy"));
        k(s("Proti"), s("SouperiKdyJak"), C::X, "0", s("CBSouperiKdyJak"));
        k(s("Proti"), s("OdKdy"), C::B, current, s("ProtiOdKdy"));
        k(s("Proti"), s("Mesicu"), C::B, current, s("ProtiMesicu"));
        k(s("Proti"), s("KolikMesicu"), C::I, current, s("ProtiKolikMesicu"));
        return r;
    }();
    return keys;
}

// Searches the list from the start and compares pointers, which works because both sides come from
// the one Controls table. For a control with two keys the first is returned: ZaKolikDnu gives the
// key in section Celkem, not Dnu in section Jak. Null means an unknown control or one without a
// key.
const TFilterKey* TFilterModel::FileKey(QAnyStringView control)
{
    const TFilterControl* c = Control(control);
    if (!c)
        return nullptr;
    for (const TFilterKey& k : FileKeys())
        if (k.control == c)
            return &k;
    return nullptr;
}

// The sheet text serves as the group key: radio buttons with the same sheet exclude each other, so
// a second independent set needs a different sheet text in the table. The result includes the
// button asked for, in table order, and is empty for an unknown name or another kind of control.
QStringList TFilterModel::RadioGroup(QAnyStringView name)
{
    const TFilterControl* c = Control(name);
    QStringList r;
    if (!c || c->kind != TFilterKind::Radio)
        return r;
    for (const TFilterControl& o : Controls())
        if (o.kind == TFilterKind::Radio && qstrcmp(o.sheet, c->sheet) == 0)
            r << QString::fromLatin1(o.name);
    return r;
}

// Returns whether any flag of the group changed, so that the caller can decide whether to run the
// handler. False also stands for an unknown name or a control that is no radio button. Neither the
// handler nor the highlights are touched here.
bool TFilterModel::SetRadio(QAnyStringView name, bool on)
{
    const TFilterControl* c = Control(name);
    if (!c || c->kind != TFilterKind::Radio)
        return false;
    bool changed = this->*(c->flag) != on;
    this->*(c->flag) = on;
    // Switching on clears the rest of the group even if this button was already on, and that alone
    // counts as a change. Switching off clears just this button, so a group can be left with none
    // chosen until another one is set.
    if (on)
        for (const QString& o : RadioGroup(name)) {
            const TFilterControl* x = Control(o);
            // The row pointer leaves out the button itself, which would otherwise be cleared right
            // after it was set.
            if (x != c && this->*(x->flag)) {
                this->*(x->flag) = false;
                changed = true;
            }
        }
    return changed;
}

// Runs one handler on the values as they are now, so the changed control has to be stored first.
// Effects on the model happen here; what only a window or the offer can do is returned in the
// reaction. The sender matters for UTymySezonaChange alone.
TFilterReaction TFilterModel::Obsluz(TFilterHandler handler, QAnyStringView sender)
{
    using H = TFilterHandler;
    TFilterReaction r;
    // The cases only choose among these four; the shared steps after the switch carry them out.
    // Each one left false changes nothing.
    bool highlight = false, tipovat = false, zmena = false, souteze = false;
    switch (handler) {
    case H::None:
    case H::Count:
        // Returns before the shared steps, so highlights and flags stay untouched. Count is
        // handled like None because it is not the handler of a control.
        return r;
    case H::DomPoslClick:
    case H::CastDCClick:
        highlight = tipovat = zmena = true;
        break;
    case H::HosDalPoslChange:
    case H::CastDDPorovnaniChange:
    case H::FavDCJakChange:
        zmena = true;
        break;
    case H::JsouTymyClick:
    case H::CBSkrecClick:
        highlight = zmena = true;
        break;
    case H::DDPoslZClick:
        highlight = true;
        break;
    case H::CBSouvisleClick:
    case H::FavOutZapasuKolikClick:
        tipovat = zmena = true;
        break;
    case H::SVyslLetosniClick:
        souteze = tipovat = zmena = true;
        break;
    case H::SoutezVysledkyClick:
        souteze = tipovat = highlight = zmena = true;
        break;
    case H::TenisDvouhryClick:
        souteze = tipovat = zmena = true;
        // The two switches exclude each other and TenisJen wins. TenisVynechat is cleared
        // directly, without a second handler run, and the reaction reports it so that the caller
        // can show the change.
        if (TenisVynechat && TenisJen) {
            TenisVynechat = false;
            r.TenisVynechatVypnuto = true;
        }
        break;
    case H::FiltrovatTenisClick:
        highlight = souteze = tipovat = zmena = true;
        r.PovolTenis = true;
        break;
    case H::UTymySezonaChange:
        zmena = true;
        // True only when the season box itself was the sender; UTymyDCKolik or another control
        // sharing this handler sets just the change flag.
        r.UkazZapasuTymu = QAnyStringView::compare(sender, QLatin1String("UTymySezona"), Qt::CaseInsensitive) == 0;
        break;
    case H::FavDCClick: {
        // The old mark has to be read before the refresh, which overwrites it. Only a flip of the
        // SFavorit sheet asks for new tipping: ticking the first of its eight switches does,
        // ticking a second does not, and clearing the last one does again. That is why this case
        // refreshes the highlights itself instead of setting highlight.
        const bool bylo = Marked(u"SFavorit");
        ZvyrazniZalozky();
        tipovat = Marked(u"SFavorit") != bylo;
        zmena = true;
        break;
    }
    case H::HladinaClick:
        highlight = zmena = true;
        // Five switches of the price sheet count here; Kurz, Kurz1 and Kurz2 also highlight it but
        // do not ask for the analysis.
        r.AnalyzovatKurzy = Hladina || HladinaVse || VyssiKurs || ZvyseniKursu || SnizeniKursu;
        break;
    case H::VzajemneLetChange:
        // Leaves highlights and model flags as they are; the request goes to the caller through
        // the reaction alone.
        r.VzajemneZnovu = true;
        break;
    case H::CBUkazProtiClick:
        r.UkazProti = tipovat = true;
        break;
    case H::MezProtiChange:
        r.ZmenaProti = tipovat = true;
        break;
    }
    if (highlight)
        ZvyrazniZalozky();
    // The flags are only ever raised here, so requests from several handlers add up, for instance
    // while a whole file is loaded. Clearing them is left to the caller. The reaction, in
    // contrast, covers this one call.
    ZnovuTipovat = ZnovuTipovat || tipovat;
    ZmenitSouteze = ZmenitSouteze || souteze;
    ZmenaHodnot = ZmenaHodnot || zmena;
    return r;
}
