// The league table window's exports: printing the grid as shown, the HTML tables and the
// page of every group's table.
#include "standings/Poradi.h"

#include "common/Lookups.h"
#include "common/Tisk.h"
#include "common/WebText.h"
#include "data/Seznamy.h"
#include "platform/text/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "shell/Globals.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLocale>
#include <QSaveFile>
#include <QSpinBox>
#include <QTextStream>

T_LANG_TXT ExportTexts;

namespace {

QString text(const QString& t, const char* vychozi) { return t.isEmpty() ? QString::fromUtf8(vychozi) : t; }

QString datum(int den) { return ztext::formatDate(den); }

}  // namespace

int TPoradiTymu::SloupecPodleNadpisu(const QString& Nadpis) const
{
    for (int c = Tabulka->colCount() - 1; c >= 0; --c)
        if (Tabulka->cells(c, 0) == Nadpis)
            return c;
    return 0;
}

int TPoradiTymu::SloupecBodu() const { return SloupecPodleNadpisu(QStringLiteral("Body")); }

QString TPoradiTymu::TitulekTisku() const
{
    const int s = StrankaIndex();
    QString t = Caption();
    switch (s) {
    case StrStandard: break;
    case StrSerie: t += QStringLiteral(" - podle série"); break;
    case StrDivaci: t += QStringLiteral(" - podle diváků"); break;
    case StrDivakuNaZapas: t += QStringLiteral(" - podle diváků / zápas"); break;
    case StrPolovina: t += QStringLiteral(" - ") + QString::number(Polocas->value()) + QLatin1Char('.'); break;
    case StrDali1: t += QStringLiteral(" - dali první gól"); break;
    case StrDostali1: t += QStringLiteral(" - dostali první gól"); break;
    case StrFavorite: t += QStringLiteral(" - favorité"); break;
    case StrPrehled: t += QStringLiteral(" - přehled"); break;
    default: break;
    }
    if (CBProstredi->currentIndex() == 1)
        t += QStringLiteral("- doma");
    else if (CBProstredi->currentIndex() == 2)
        t += QStringLiteral("- venku");
    if (OOmezDat)
        t += QStringLiteral(" (od %1 do %2)").arg(datum(OOdDat), datum(ODoDat));
    if (OOmezKol)
        t += QStringLiteral(" (od %1. do %2. kola)").arg(OOdKol).arg(ODoKol);
    return t;
}

bool TPoradiTymu::CaraPoRadku(int Radek) const
{
    if (Tabulka->cells(Setrizeno, 0) != QStringLiteral("Body") || VyberTymuViditelny ||
        CBProstredi->currentIndex() != 0 || (StrankaIndex() != StrStandard && StrankaIndex() != StrPrehled))
        return false;
    const int n = TeamsBuffer && TeamsBuffer->NactenyTymyZeSouteze == Soutez() ? TeamsBuffer->TymuSOuteze
                                                                                : BufPomTymy->TymuSOuteze;
    const TTableZones& z = TableZones;
    return Radek == z.Postup || Radek == z.Postup + z.UEFA || Radek == n - z.Sestup - z.Baraz || Radek == n - z.Sestup;
}

TRadekTisku TPoradiTymu::SablonaTisku() const
{
    TRadekTisku co;
    co.Nazev = QStringLiteral("Tabulka soutěže");
    co.Pocet = std::min(Tabulka->colCount(), TRadekTisku::MaxColumns);
    for (int c = 0; c < co.Pocet; ++c) {
        TBunkaTisku& b = co.X[c + 1];
        b.Sloupec = b.Nadpis = Tabulka->cells(c, 0);
        b.Zobrazit = true;
    }
    return co;
}

bool TPoradiTymu::RadekTisku(int Radek, TRadekTisku& Co) const
{
    if (Radek < 1 || Radek >= Tabulka->rowCount())
        return false;
    for (int c = 0; c < Co.Pocet; ++c) {
        TBunkaTisku& b = Co.X[c + 1];
        const QString t = Tabulka->cells(c, Radek);
        b.Nadpis = c == 1 ? NazevZBunky(t) : t;
        b.Kurziva = b.Tucne = false;
    }
    return true;
}

void TPoradiTymu::TlTiskClick()
{
    // A zone line follows its row: it is printed before the next row.
    PrintDocument(SablonaTisku(), TitulekTisku(), [this](int row, TRadekTisku& co, TTisk& job) {
        const int radek = row + 1;
        if (radek > 1 && CaraPoRadku(radek - 1))
            job.TiskniCaru();
        return RadekTisku(radek, co);
    });
}

void TPoradiTymu::HTMLTabulka(QTextStream& f, const QString& Titulek, bool PlnaSirka)
{
    const T_LANG_TXT& t = ExportTexts;
    auto e = [](const QString& s) { return s.toHtmlEscaped(); };
    f << "<div align=center>\n" << "<p class=v>" << e(Titulek) << "\n";
    f << "<table border=1 cellpadding=0 cellspacing=0 bordercolor=#000000 bordercolordark=#000000 "
         "bordercolorlight=#008080 width="
      << (PlnaSirka ? "100%" : "90%") << ">\n";
    f << "<tr>\n<td>\n<table border=0 cellpadding=2 cellspacing=0  width=100%>\n<tr>\n";
    const int sloupecPlusP = [&] {
        for (int c = 2; c < Tabulka->colCount(); ++c)
            if (Tabulka->cells(c, 0) == QStringLiteral("+P"))
                return c;
        return 0;
    }();
    QString hlavicka = QStringLiteral("<th></th><th>%1</th><th>%2</th><th>+</th><th>=</th><th>-</th>")
                           .arg(e(text(t.TAB_Tym, "Tým")), e(text(t.TAB_Zap, "Záp")));
    if (sloupecPlusP)
        hlavicka += QStringLiteral("<th>+P</th><th>-P</th>");
    hlavicka += QStringLiteral("<th>%1</th><th>%2</th><th>%3</th>")
                    .arg(e(text(t.TAB_Dali, "Dali")), e(text(t.TAB_Dost, "Dost")), e(text(t.TAB_Bodu, "Body")));
    f << hlavicka << "\n</tr>\n";
    const int cRem = SloupecPodleNadpisu(QStringLiteral("="));
    const int cPro = SloupecPodleNadpisu(QStringLiteral("-"));
    const int cVP = SloupecPodleNadpisu(QStringLiteral("+P"));
    const int cPP = SloupecPodleNadpisu(QStringLiteral("-P"));
    const int cDali = SloupecPodleNadpisu(QStringLiteral("Dali"));
    const int cDost = SloupecPodleNadpisu(QStringLiteral("Dost"));
    const int cBody = SloupecBodu();
    for (int i = 1; i < Tabulka->rowCount(); ++i) {
        const bool licha = i % 2 == 1;
        const QString ac = licha ? QStringLiteral("ac") : QStringLiteral("bc");
        const QString ar = licha ? QStringLiteral("ar") : QStringLiteral("br");
        const QString al = licha ? QStringLiteral("al") : QStringLiteral("bl");
        const int kod = int(Tabulka->objects(1, i));
        const bool tucne = ZvyraznitHTML && kod != 0 && (kod == XT1 || kod == XT2);
        auto bunka = [&](const QString& trida, const QString& obsah) {
            f << "<td class=" << trida << ">" << (tucne ? "<b>" : "") << e(obsah) << (tucne ? "</b>" : "") << "</td>\n";
        };
        f << "<tr>\n";
        bunka(ar, Tabulka->cells(0, i));
        bunka(al, JmenoRadku(i));
        bunka(ac, Tabulka->cells(2, i));
        bunka(ac, Tabulka->cells(3, i));
        bunka(ac, cRem ? Tabulka->cells(cRem, i) : QString());
        bunka(ac, cPro ? Tabulka->cells(cPro, i) : QString());
        if (cVP)
            bunka(ac, Tabulka->cells(cVP, i));
        if (cPP)
            bunka(ac, Tabulka->cells(cPP, i));
        bunka(ar, cDali ? Tabulka->cells(cDali, i) : QString());
        QString dost = cDost ? Tabulka->cells(cDost, i) : QString();
        if (dost.startsWith(QLatin1Char(':')))
            dost = QStringLiteral(": ") + dost.mid(1, 20);
        bunka(al, dost);
        bunka(ac, cBody ? Tabulka->cells(cBody, i) : QString());
        f << "</tr>\n";
    }
    f << "</table>\n</td>\n</tr>\n</table>\n</div>\n</p>\n";
}

bool TPoradiTymu::ZapisStrankuSkupin(const QString& Soubor)
{
    const QList<int> vybrane = Tabulka->selectedRows();
    XT1 = XT2 = 0;
    ZvyraznitHTML = false;
    if (vybrane.size() > 1) {
        XT1 = int(Tabulka->objects(1, vybrane.first()));
        for (int r : vybrane)
            if (int(Tabulka->objects(1, r)) != XT1)
                XT2 = int(Tabulka->objects(1, r));
        ZvyraznitHTML = true;
    }
    QSaveFile soubor(Soubor);
    if (!soubor.open(QIODevice::WriteOnly)) {
        MessageDlg(QStringLiteral("Soubor %1 nelze zapsat.\n%2").arg(QDir::toNativeSeparators(Soubor), soubor.errorString()),
                   mtError, {mbOK});
        ZvyraznitHTML = false;
        return false;
    }
    QString html;
    QTextStream f(&html);
    f << "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\"><title>"
      << Sezona.Nazev.toHtmlEscaped() << "</title><link rel=\"StyleSheet\" href=\"css.css\" type=\"text/css\"></head><body>\n";
    const int puvodni = Filtry->currentIndex();
    int zapsano = 0;
    for (int i = 1; i < Filtry->count(); ++i) {
        if (ZvyraznitHTML && !JsouTymyVeSkupine(Filtry->itemText(i), XT1, XT2))
            continue;
        Filtry->setCurrentIndex(i);  // computes and shows the group's table
        HTMLTabulka(f, Filtry->itemText(i), true);
        ++zapsano;
    }
    if (ZvyraznitHTML && zapsano == 0 && Filtry->count() > 0) {
        Filtry->setCurrentIndex(0);
        if (puvodni == 0)
            FiltryChange();
        HTMLTabulka(f, Filtry->itemText(0), true);
    }
    f << "</body></html>\n";
    f.flush();
    soubor.write(ztext::toCp1250(html));
    const bool ok = soubor.commit();
    if (!ok)
        MessageDlg(QStringLiteral("Soubor %1 nelze zapsat.\n%2").arg(QDir::toNativeSeparators(Soubor), soubor.errorString()),
                   mtError, {mbOK});
    ZvyraznitHTML = false;
    return ok;
}

void TPoradiTymu::SpeedButton1Click()
{
    const QString soubor = DataFolder + QStringLiteral("/tab.htm");
    if (!ZapisStrankuSkupin(soubor))
        return;
    // The web-page window shows it once it exists.
    if (ZobrazStranku)
        ZobrazStranku(QStringLiteral("file://") + soubor);
}
