#include "domain/filters/FilterModel.h"

#include <QHash>

namespace {

constexpr const char* const* Items_None = nullptr;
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

#define ZF_PTR_Box(n) &TFilterModel::n, nullptr, nullptr, nullptr
#define ZF_PTR_Radio(n) &TFilterModel::n, nullptr, nullptr, nullptr
#define ZF_PTR_Spin(n) nullptr, &TFilterModel::n, nullptr, nullptr
#define ZF_PTR_Combo(n) nullptr, &TFilterModel::n, nullptr, nullptr
#define ZF_PTR_Real(n) nullptr, nullptr, &TFilterModel::n, nullptr
#define ZF_PTR_Label(n) nullptr, nullptr, &TFilterModel::n, nullptr
#define ZF_PTR_Date(n) nullptr, nullptr, nullptr, &TFilterModel::n

// What highlights a tab sheet of the editor.
struct SheetMark {
    const char* sheet;
    QStringList switches;
};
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

int itemCount(const char* const* items)
{
    int n = 0;
    while (items && items[n])
        ++n;
    return n;
}

}  // namespace

const std::vector<TFilterControl>& TFilterModel::Controls()
{
#define ZF_ROW(n, k, s, c, it, lo, hi, d) {#n, TFilterKind::k, #s, c, Items_##it, lo, hi, #d, ZF_PTR_##k(n)},
    static const std::vector<TFilterControl> controls = {ZONDAL_FILTER_CONTROLS(ZF_ROW)};
#undef ZF_ROW
    return controls;
}

const TFilterControl* TFilterModel::Control(QAnyStringView name)
{
    static const QHash<QString, int> byName = [] {
        QHash<QString, int> h;
        const auto& all = Controls();
        for (int i = 0; i < int(all.size()); ++i)
            h.insert(QString::fromLatin1(all[size_t(i)].name).toLower(), i);
        return h;
    }();
    const int i = byName.value(name.toString().toLower(), -1);
    return i < 0 ? nullptr : &Controls()[size_t(i)];
}

QStringList TFilterModel::SheetSwitches(QAnyStringView sheet)
{
    for (const SheetMark& m : sheetMarks())
        if (QAnyStringView::compare(sheet, QLatin1String(m.sheet), Qt::CaseInsensitive) == 0)
            return m.switches;
    return {};
}

bool TFilterModel::Marked(QAnyStringView sheet) const
{
    return zvyraznene_.contains(sheet.toString(), Qt::CaseInsensitive);
}

void TFilterModel::ZvyrazniZalozky()
{
    zvyraznene_.clear();
    for (const SheetMark& m : sheetMarks())
        for (const QString& s : m.switches)
            if (Value(s).toBool()) {
                zvyraznene_ << QString::fromLatin1(m.sheet);
                break;
            }
}

QString TFilterModel::Caption(QAnyStringView name)
{
    const TFilterControl* c = Control(name);
    return c ? QString::fromUtf8(c->caption) : QString();
}

QStringList TFilterModel::Items(QAnyStringView name)
{
    QStringList r;
    const TFilterControl* c = Control(name);
    for (int i = 0; c && c->items && c->items[i]; ++i)
        r << QString::fromUtf8(c->items[i]);
    return r;
}

QString TFilterModel::ItemText(QAnyStringView name) const
{
    const TFilterControl* c = Control(name);
    if (!c || c->kind != TFilterKind::Combo)
        return {};
    const int i = this->*(c->number);
    return i >= 0 && i < itemCount(c->items) ? QString::fromUtf8(c->items[i]) : QString();
}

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
    return this->*(c->day);
}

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
        this->*(c->number) = c->min < c->max ? std::clamp(value.toInt(), c->min, c->max) : value.toInt();
        break;
    case TFilterKind::Combo: {
        const int i = value.toInt();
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
