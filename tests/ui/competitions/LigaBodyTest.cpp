/*
 * Checks the editor of scoring schemes, which give points for places, and the small dialog that
 * picks one. A scheme is a row in Bodovani with its places in LigaBody under the same Kod, and the
 * fixture writes both. Message and input boxes are answered by a DialogResponder, so each
 * expectation must be set before the click that opens the box.
 */
#include "ui/competitions/LigaBody.h"
#include "ui/competitions/VyberBod.h"

#include "platform/ui/DataGrid.h"
#include "support/DialogResponder.h"
#include "support/TestData.h"

#include <QComboBox>
#include <QPushButton>

namespace {

class Bodovani : public DataTest {
protected:
    int scheme(const QString& name, int rows)
    {
        const int kod = put(db(), "Bodovani", {{"Bodovani", name}}, "Kod");
        // Points fall with the place: 29 for the first, 28 for the second. With 0 rows the scheme
        // exists but is empty.
        for (int m = 1; m <= rows; ++m)
            db().exec(QStringLiteral("INSERT INTO LigaBody (Kod, Misto, Body) VALUES (?, ?, ?)"), {kod, m, 30 - m});
        return kod;
    }
};

}  // namespace

TEST_F(Bodovani, EditingSchemes)
{
    const int f1 = scheme(QStringLiteral("F1"), 4);
    scheme(QStringLiteral("Alpské lyžování"), 0);
    TFBodyLiga w;
    w.FormShow();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Punkty za zajęte miejsce w rozgrywce"));
    // The box is sorted by name, so the scheme added second comes first.
    EXPECT_EQ(w.CBBodovani->itemText(0), QStringLiteral("Alpské lyžování"));
    EXPECT_EQ(w.Mrizka->recordCount(), 0);
    // The first row of an empty scheme is place 1.
    EXPECT_TRUE(w.NovyRadek());
    EXPECT_EQ(w.LBody.field(QStringLiteral("Misto")).asInt(), 1);
    w.CBBodovani->setCurrentIndex(1);
    w.CBBodovaniChange();
    EXPECT_EQ(w.Mrizka->recordCount(), 4);
    EXPECT_TRUE(w.NovyRadek());
    // A new row takes the place after the last one: 4 stored places give 5.
    EXPECT_EQ(count(QStringLiteral("LigaBody"), QStringLiteral("Kod = ? AND Misto = 5"), {f1}), 1);

    DialogResponder r;
    r.expectInput(QStringLiteral("F1"), true, QStringLiteral("Zadejte název nového bodování"));
    r.expectMessage(QStringLiteral("Takto nazvané bodování již existuje!"));
    w.BNove->click();
    // An empty name is turned down with the same message as a name already in use.
    r.expectInput(QString(), true);
    r.expectMessage(QStringLiteral("Takto nazvané bodování již existuje!"));
    w.BNove->click();
    r.expectInput(QStringLiteral("MotoGP"), true);
    w.BNove->click();
    // The new scheme is selected at once; with the two from the start that makes 3.
    EXPECT_EQ(w.CBBodovani->currentText(), QStringLiteral("MotoGP"));
    EXPECT_EQ(count(QStringLiteral("Bodovani")), 3);

    w.CBBodovani->setCurrentIndex(w.CBBodovani->findText(QStringLiteral("F1")));
    w.CBBodovaniChange();
    r.expectMessage(QStringLiteral("Opravdu chcete vymazat bodování \"F1\" ?"), mrYes);
    w.BSmazat->click();
    // Deleting has to remove the places as well as the scheme, or rows without an owner would stay
    // behind.
    EXPECT_EQ(count(QStringLiteral("LigaBody"), QStringLiteral("Kod = ?"), {f1}), 0);
    EXPECT_EQ(count(QStringLiteral("Bodovani"), QStringLiteral("Kod = ?"), {f1}), 0);
    EXPECT_GE(w.CBBodovani->findText(QStringLiteral("F1")), 0);   // until shown again
}

TEST_F(Bodovani, NoSchemeChosenRefusesARow)
{
    TFBodyLiga w;
    w.FormShow();
    DialogResponder r;
    // With no scheme there is no Kod to store a row under, so the refusal must come before any
    // insert.
    r.expectMessage(QStringLiteral("Není vybráno bodování"));
    EXPECT_FALSE(w.NovyRadek());
    EXPECT_EQ(count(QStringLiteral("LigaBody")), 0);
}

TEST_F(Bodovani, Chooser)
{
    scheme(QStringLiteral("F1"), 1);
    const int moto = scheme(QStringLiteral("MotoGP"), 1);
    TFVyberBodovani w;
    DialogResponder r;
    r.expectModal([](QWidget* x) {
        x->close();   // the close box
        return 0;
    });
    w.ShowModal();
    // Three outcomes are kept apart: -1 for a closed window, 0 for "no scheme", otherwise the Kod
    // of the chosen one.
    EXPECT_EQ(w.Vybrano, -1);
    r.expectModal([](QWidget* x) {
        auto* v = static_cast<TFVyberBodovani*>(x);
        EXPECT_EQ(v->Mrizka->recordCount(), 2);
        v->Mrizka->setCurrentRecord(1);
        v->BVybrat->click();
        return 0;
    });
    // The same dialog object is shown again, so the result of the earlier run must not leak into
    // this one.
    w.ShowModal();
    EXPECT_EQ(w.Vybrano, moto);
    r.expectModal([](QWidget* x) {
        static_cast<TFVyberBodovani*>(x)->BZadne->click();
        return 0;
    });
    w.ShowModal();
    EXPECT_EQ(w.Vybrano, 0);
}
