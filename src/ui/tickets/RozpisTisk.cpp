// The system sheet on paper: every column as a ticket of its own (event numbers and tips of its
// places and of the constant items, optionally with the matches and odds, and the stake),
// grouped by the bookmaker it is placed at; for the lottery company each column on one of its
// betting forms.
#include "domain/tickets/Rozpis.h"
#include "domain/tickets/TicketPrint.h"
#include "platform/db/Query.h"
#include "platform/text/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/WaitCursor.h"
#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "store/SportPom.h"
#include "ui/common/Tisk.h"
#include "ui/tickets/Rozpis.h"
#include "ui/tickets/SeznTik.h"

#include <QPrinter>
#include <QToolButton>
#include <algorithm>

namespace {

// One item of the ticket with its values already turned to text, so the database is read once
// however many columns repeat the item.
struct TPolozkaTisku {
    int Misto = 0;   // 0: a constant item
    QString Cislo, Tip, Zapas, Kurs;
};

// One step of the print: a paragraph, a line, a row of the template, or the block rule.
struct TKrokTisku {
    // Text and SCarou matter only to Odstavec and Bunky only to Radek. Zapamatuj and Zlom print
    // nothing themselves: the first notes the position where a ticket's rows begin, the second
    // uses it to decide on a break.
    enum Druh { Odstavec, Cara, Radek, Zapamatuj, Zlom } Co = Odstavec;
    QString Text;
    bool SCarou = false;
    QStringList Bunky;
};

}  // namespace

// Settles the order of the columns and reads the items, then takes one of two ways: betting forms
// printed directly, or a list of steps that PrintDocument works through. Nothing is printed for an
// empty system or when RK is 0.
void TFRozpis::BitBtn2Click()
{
    const TRozpisModel& m = *model_;
    const int sloupcu = int(m.Sloupce.size());
    if (sloupcu == 0 || m.RK == 0)
        return;
    // Print order: grouped by the placed-at bookmaker while the footers are shown.
    std::vector<int> poradi;
    // Indexed by the column number, which counts from 1, so slot 0 stays unused.
    std::vector<QString> kancelar(size_t(sloupcu) + 1);
    const bool paticky = Paticky() && MRozpis->footerRows() > 0;
    if (paticky) {
        QStringList radit;
        const int r = MRozpis->rowCount() - 1;
        for (int c = 1; c <= sloupcu; ++c) {
            // A column without a bookmaker of its own is placed at the ticket's.
            kancelar[size_t(c)] = MRozpis->cells(PrvniSloupec + c - 1, r);
            if (kancelar[size_t(c)].isEmpty())
                kancelar[size_t(c)] = m.NazevKancelare;
            // The key sorts by bookmaker first and by column within it. Padding keeps numbers in
            // order as text: "A^02" comes before "A^10", while "A^2" would come after it.
            radit.append(kancelar[size_t(c)] + u'^' + TwoDigitText(QString::number(c)));
        }
        std::sort(radit.begin(), radit.end());
        // The number is taken from behind the last ^, so a name that contains the character does
        // no harm; "02" reads as 2.
        for (const QString& t : radit)
            poradi.push_back(t.section(u'^', -1).toInt());
    } else {
        for (int c = 1; c <= sloupcu; ++c)
            poradi.push_back(c);
    }

    // The items of the ticket, read once.
    std::vector<TPolozkaTisku> polozkyTiketu;
    {
        zdb::Query q(&Ses().RequireData().DBTikety);
        // The fields are read by position below, so the order of this list and the fieldAt indexes
        // must change together.
        q.setSql(QStringLiteral("SELECT OznaceniZap, KONSTANTA, CISLOUDALOSTI, Tip, DOMACI, HOSTE, KURS FROM TikZapas"
                                " WHERE ZTIKETU = ? ORDER BY ZTIKETU, OznaceniZap, CISLOUDALOSTI, KODUDALOSTI"));
        q.setParams({CisloTiketu});
        q.open();
        for (; !q.eof(); q.next()) {
            TPolozkaTisku p;
            // Constants get place 0 whatever their OznaceniZap holds; all later code tells them
            // apart by that alone.
            p.Misto = q.fieldAt(1).asBool() ? 0 : q.fieldAt(0).asString().toInt();
            p.Cislo = q.fieldAt(2).asString();
            p.Tip = q.fieldAt(3).asString();
            p.Zapas = q.fieldAt(4).asString() + QStringLiteral(" - ") + q.fieldAt(5).asString();
            p.Kurs = ztext::formatFloat(QStringLiteral("0.00"), q.fieldAt(6).asFloat());
            polozkyTiketu.push_back(p);
        }
    }
    bool jenKody = false;
    if (m.NazevKancelare != QLatin1String("Sazka")) {
        jenKody = MessageDlg(QStringLiteral("Chcete vytisknout jen čísla zápasů a tipy ?"), mtConfirmation, mbYesNo) == mrYes;
    } else {
        // Vrat decides the rest: 0 ends without printing, 10 prints betting forms, 12 prints
        // numbers and tips only, and other values print the full ticket.
        TFTiskSazka d(this);
        d.ShowModal();
        if (d.Vrat == 0)
            return;
        jenKody = d.Vrat == 12;
        if (d.Vrat == 10) {
            // Every form is checked before the first is printed.
            std::vector<TSazenka> sazenky;
            for (int c : poradi) {
                // The column's places, then the constants.
                std::vector<TPolozkaSazenky> polozky;
                const TMaskaMist& mista = m.Sloupce[size_t(c - 1)].Mista;
                // Two passes over the same items put the places before the constants. With places
                // 1 and 3 in the mask, the first pass takes items of 1 and 3, the second those of
                // place 0.
                for (int pass = 0; pass < 2; ++pass)
                    for (const TPolozkaTisku& x : polozkyTiketu)
                        if (pass == 0 ? x.Misto >= 1 && x.Misto <= m.P() && mista.ma(x.Misto) : x.Misto == 0)
                            polozky.push_back({x.Cislo, x.Tip, x.Zapas});
                // No more than 255 items are handed on for a form; those cut off are the last
                // ones, so constants go first.
                if (polozky.size() > 255)
                    polozky.resize(255);
                TSazenka s = CislaSazenky(polozky, MRozpis->cells(PrvniSloupec + c - 1, RadekVkladu()),
                                          QStringLiteral("sloupce %1").arg(c));
                if (!s.Chyba.isEmpty()) {
                    MessageDlg(s.Chyba, mtError, {mbOK});
                    return;
                }
                sazenky.push_back(std::move(s));
            }
            // No device means no printing; the forms built so far are simply dropped.
            PrintDevice* p = ZacniTiskSazenek();
            if (!p)
                return;
            for (std::size_t i = 0; i < sazenky.size(); ++i) {
                TiskniSazkuNaTiskarne(sazenky[i].Vklad, sazenky[i].Cisla, sazenky[i].Tipy);
                if (poradi[i] != sloupcu)
                    p->newPage();
            }
            p->endDoc();
            return;
        }
    }

    // Gives 2 or 4 cells, in the same order as the headings in nazvy; a new cell needs a heading
    // there too.
    auto radek = [jenKody](const TPolozkaTisku& p) {
        return jenKody ? QStringList{p.Cislo, p.Tip} : QStringList{p.Cislo, p.Tip, p.Zapas, p.Kurs};
    };
    // The whole print is laid out as steps first, because PrintDocument asks for one table row at
    // a time while paragraphs and rules fall between rows.
    std::vector<TKrokTisku> kroky;
    QString minula;
    int pocitadlo = 0;
    for (std::size_t i = 0; i < poradi.size(); ++i) {
        const int c = poradi[i];
        if (paticky) {
            // A new bookmaker gets a heading and restarts the count. If A has columns 1 and 4 and
            // B has 2, the titles read 1 (1), 2 (4) under A and 1 (2) under B.
            if (i == 0 || kancelar[size_t(c)] != minula) {
                kroky.push_back({TKrokTisku::Odstavec, kancelar[size_t(c)], true, {}});
                pocitadlo = 1;
            } else {
                ++pocitadlo;
            }
            minula = kancelar[size_t(c)];
            kroky.push_back({TKrokTisku::Odstavec, QStringLiteral("Tiket: %1 (%2)").arg(pocitadlo).arg(c), false, {}});
        } else {
            kroky.push_back({TKrokTisku::Odstavec, QStringLiteral("Tiket: %1").arg(c), false, {}});
        }
        kroky.push_back({TKrokTisku::Cara, {}, false, {}});
        kroky.push_back({TKrokTisku::Zapamatuj, {}, false, {}});
        const TMaskaMist& mista = m.Sloupce[size_t(c - 1)].Mista;
        // Goes place by place, so the rows follow the places' numbers; several items of one place
        // stay together in the order they were read.
        for (int p = 1; p <= m.P(); ++p)
            if (mista.ma(p))
                for (const TPolozkaTisku& x : polozkyTiketu)
                    if (x.Misto == p)
                        kroky.push_back({TKrokTisku::Radek, {}, false, radek(x)});
        // The constants belong to every column and are repeated on each ticket after its own
        // places.
        for (const TPolozkaTisku& x : polozkyTiketu)
            if (x.Misto == 0)
                kroky.push_back({TKrokTisku::Radek, {}, false, radek(x)});
        kroky.push_back({TKrokTisku::Cara, {}, false, {}});
        if (Ses().Settings.TiskVklad) {
            QString v = QStringLiteral("Vklad:  ") + MRozpis->cells(PrvniSloupec + c - 1, RadekVkladu());
            if (!jenKody)
                v += QStringLiteral("    Podáno ") + ztext::formatDate(m.DatumPodani);
            kroky.push_back({TKrokTisku::Odstavec, v, false, {}});
        }
        if (c != sloupcu) {
            kroky.push_back({TKrokTisku::Cara, {}, false, {}});
            kroky.push_back({TKrokTisku::Odstavec, QString(), false, {}});
        }
        kroky.push_back({TKrokTisku::Zlom, {}, false, {}});
    }

    TRadekTisku Co;
    Co.Nazev = jenKody ? QStringLiteral("Tiket_RC") : QStringLiteral("Tiket_R");
    const QStringList nazvy = jenKody ? QStringList{QStringLiteral("Kód"), QStringLiteral("Tip")}
                                      : QStringList{QStringLiteral("Kód"), QStringLiteral("Tip"), QStringLiteral("Zápas"),
                                                    QStringLiteral("Kurs")};
    Co.Pocet = int(nazvy.size());
    // X is filled from 1 while nazvy counts from 0, hence the shifted index.
    for (int i = 1; i <= Co.Pocet; ++i) {
        Co.X[i].Sloupec = Co.X[i].Nadpis = nazvy[i - 1];
        Co.X[i].Zobrazit = true;
        Co.X[i].Tucne = Co.X[i].Kurziva = false;
    }
    SetWaitCursor();
    // Both variables live outside the callback, so the position in the steps survives from one row
    // to the next.
    std::size_t krok = 0;
    double zapamatovano = 0;
    // Each call prints the steps that are not rows until it meets a Radek, fills the template from
    // it and returns true. When the steps run out it returns false, so the paragraphs after the
    // last row are printed by that final call.
    PrintDocument(Co, QStringLiteral("Tiket"), [&](int row, TRadekTisku& r, TTisk& job) {
        // Row 0 starts from the first step again, so a further run over the document does not find
        // the list used up.
        if (row == 0)
            krok = 0;
        for (; krok < kroky.size(); ++krok) {
            const TKrokTisku& k = kroky[krok];
            switch (k.Co) {
            case TKrokTisku::Odstavec: job.TiskniOdstavec(k.Text, k.SCarou); break;
            case TKrokTisku::Cara: job.TiskniCaru(); break;
            case TKrokTisku::Zapamatuj: zapamatovano = job.AmountPrinted; break;
            case TKrokTisku::Zlom:
                // Adds the height of the ticket just printed to the current position, guessing
                // that the next one is as tall. Begun at 300 and now at 500, it expects to reach
                // 700; if the usable height is 650, the next ticket starts in a new column. Output
                // to a file has no such breaks.
                if (!job.JeduDoSouboru &&
                    2 * job.AmountPrinted - zapamatovano > PrinterDevice().pageHeight() * job.MerY - job.DolniOkr)
                    job.NovySloupec(r);
                break;
            case TKrokTisku::Radek:
                for (int i = 1; i <= r.Pocet; ++i)
                    r.X[i].Nadpis = k.Bunky.value(i - 1);
                // return skips the loop's own increment; without this the same row would be
                // delivered forever.
                ++krok;
                return true;
            }
        }
        return false;
    });
    SetDefaultCursor();
}
