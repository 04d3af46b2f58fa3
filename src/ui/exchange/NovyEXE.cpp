/*
 * Offers the download of a new program file and lets the user read what has changed before
 * deciding. The two answers end the dialog through modal results, mrOk to fetch and mrCancel to
 * leave it, so the fetch itself is up to whoever shows the form. The description of the changes is
 * loaded here, through the TVyslInternet form.
 */
#include "ui/exchange/NovyEXE.h"

#include "domain/exchange/ChybySite.h"

#include "domain/exchange/IntAkt.h"
#include "platform/ui/Dialogs.h"
#include "store/Session.h"
#include "ui/FormRegistry.h"
#include "ui/common/WebText.h"
#include "ui/exchange/IntAkt.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFNovyEXE::TFNovyEXE(Session& S, QWidget* parent) : TForm(parent), S_(S)
{
    setObjectName(QStringLiteral("FNovyEXE"));
    setCaption(QStringLiteral("Wgranie pliku Zondal.EXE"));
    auto* l = new QVBoxLayout(this);
    auto* titul = new QLabel(QStringLiteral("Wybrałeś ściągnięcie pliku Zondal.EXE"), this);
    QFont f = titul->font();
    f.setBold(true);
    titul->setFont(f);
    l->addWidget(titul);
    // VI and VelS are created empty and get no text in this class.
    VI = new QLabel(this);
    VI->setObjectName(QStringLiteral("VI"));
    l->addWidget(VI);
    VelS = new QLabel(this);
    VelS->setObjectName(QStringLiteral("VelS"));
    l->addWidget(VelS);
    Button1 = new QPushButton(QStringLiteral("Pokaż opis ulepszeń"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    l->addWidget(Button1, 0, Qt::AlignLeft);
    auto* b = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("Wgraj plik"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Nie ściągać pliku"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    b->addStretch(1);
    b->addWidget(BitBtn1);
    b->addWidget(BitBtn2);
    l->addLayout(b);
    setButtonModalResult(BitBtn1, mrOk);
    setButtonModalResult(BitBtn2, mrCancel);
    setCancelButton(BitBtn2);
    connect(Button1, &QPushButton::clicked, this, &TFNovyEXE::Button1Click);
    resize(380, 170);
    FormCreate();
}

void TFNovyEXE::Button1Click()
{
    auto* v = EnsureFormAs<TVyslInternet>(VyslInternetFormNumber);
    const QString kam = S_.Folders.Update + QStringLiteral("/verze.txt");
    // The target folder may not exist yet, and the download is to write verze.txt into it.
    QDir().mkpath(S_.Folders.Update);
    if (v && v->StahniSOubor(ZakladSluzby(S_) + QStringLiteral("/zondal/verze.txt"), kam)) {
        OpenLocalFile(kam);
        return;
    }
    // The second line with the reason needs v, since the error is asked of the download form;
    // without that form the plain sentence is shown.
    MessageDlg(QStringLiteral("Nelze stahnout soubor s popisem úprav.") + (v ? QLatin1Char('\n') + VetaDuvodu(v->DuvodChyby()) : QString()),
               mtInformation, {mbOK});
    // Reached on failure alone: after a successful download the method has returned and the offer
    // stays open for the answer.
    Close();
}

void RegisterNovyEXE()
{
    // Ses() is evaluated when the form is made, not at registration.
    RegisterFormFactory(NovyEXEFormNumber, [] { return new TFNovyEXE(Ses()); });
}
