/*
 * Shows a tip with its odds in a small stay-on-top window, lets the domain function compute how
 * such odds ended, and hands the result both to the caller and to the offer window.
 */
#include "ui/tips/JakKoncilKurs.h"

#include "domain/tips/JakKoncilKurs.h"

#include "ui/FormRegistry.h"
#include "store/Odds.h"
#include "store/PackedFields.h"
#include "store/SportPom.h"
#include "store/DataVse.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/text/Text.h"
#include "store/Session.h"
#include "store/Nastaveni.h"
#include "ui/offer/OfferWindows.h"
#include "domain/tips/TipKursy.h"

#include <QLabel>
#include <QVBoxLayout>

#include <sqlite3.h>

#include <cmath>

TFJakKoncilKurs::TFJakKoncilKurs(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FJakKoncilKurs"));
    setCaption(QStringLiteral("W rozgrywce"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    auto* l = new QVBoxLayout(this);
    LPosledni = new QLabel(this);
    LPosledni->setObjectName(QStringLiteral("LPosledni"));
    l->addWidget(LPosledni);
    FormCreate();
}

TFJakKoncilKurs::~TFJakKoncilKurs() = default;

TJakKoncilKurs TFJakKoncilKurs::Spocti(int Tip, double Datum, double Kurs, int Zapas, int Kancelar)
{
    MamTip = Tip;
    MamKurs = Kurs;
    // Only the question is shown here, for example a tip's text, " : " and "1.85"; the computed
    // result goes to the offer window.
    LPosledni->setText(TipToText(Tip) + QStringLiteral(" : ") + ztext::formatFloat(QStringLiteral("0.00"), Kurs));
    const TJakKoncilKurs v = SpoctiJakKoncilKurs(Ses(), Tip, Datum, Kurs, Zapas, Kancelar);
    // The offer window is looked up and not created, so without it the result is only returned.
    if (auto* n = ExistingFormAs<TTipyNaVikendOkno>(22))
        n->UkazJakKoncilKurs(v.Titulek, v.Text);
    return v;
}

void TFJakKoncilKurs::FormClose(TCloseAction& action)
{
    // Under caHide the form lives on with its last MamTip and MamKurs.
    action = Ses().Settings.UvolnitOkna ? caFree : caHide;
}

void RegisterJakKoncilKursForm()
{
    RegisterFormFactory(JakKoncilKursFormNumber, [] { return new TFJakKoncilKurs; });
}
