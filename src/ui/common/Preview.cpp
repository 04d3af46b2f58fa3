/*
 * Shows one finished page image and records which page the user wants next. Ukaz stores the image
 * and page numbers and opens the window modally; FormShow fills the controls from them and clears
 * DalsiUkazka. The paging buttons change ChciStranu, set DalsiUkazka and close the window, so the
 * next page is not drawn here: the caller has to read both after Ukaz returns. Closing with
 * BZavrit leaves DalsiUkazka false.
 */
#include "ui/common/Preview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

TUkazkaPredTiskem* UkazkaPredTiskem = nullptr;

TUkazkaPredTiskem::TUkazkaPredTiskem(QWidget* parent)
    : TForm(parent)
{
    setObjectName(QStringLiteral("UkazkaPredTiskem"));
    setCaption(QStringLiteral("Ukázka před tiskem"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    // A new QImage has uninitialised pixels, so it is filled before the label first shows it.
    Obraz.fill(Qt::white);

    auto* box = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    BPredchozi = new QPushButton(QStringLiteral("<<"), this);
    BPredchozi->setObjectName(QStringLiteral("BPredchozi"));
    BPredchozi->setToolTip(QStringLiteral("Předchozí strana"));
    BDalsi = new QPushButton(QStringLiteral(">>"), this);
    BDalsi->setObjectName(QStringLiteral("BDalsi"));
    BDalsi->setToolTip(QStringLiteral("Další strana"));
    JdiStrana = new QSpinBox(this);
    JdiStrana->setObjectName(QStringLiteral("JdiStrana"));
    JdiStrana->setRange(1, 1);
    BUkaz = new QPushButton(QStringLiteral("Ukaż"), this);
    BUkaz->setObjectName(QStringLiteral("BUkaz"));
    BUkaz->setToolTip(QStringLiteral("Pokaże wybraną część"));
    TXTStrana = new QLabel(this);
    TXTStrana->setObjectName(QStringLiteral("TXTStrana"));
    BZavrit = new QPushButton(QStringLiteral("Zamknij"), this);
    BZavrit->setObjectName(QStringLiteral("BZavrit"));
    BFormat = new QPushButton(QStringLiteral("Format"), this);
    BFormat->setObjectName(QStringLiteral("BFormat"));
    BFormat->setToolTip(QStringLiteral("Ustawienie druku"));
    bar->addWidget(BPredchozi);
    bar->addWidget(BDalsi);
    bar->addWidget(JdiStrana);
    bar->addWidget(BUkaz);
    bar->addWidget(TXTStrana, 1);
    bar->addWidget(BFormat);
    bar->addWidget(BZavrit);
    box->addLayout(bar);

    Posuvnik = new QScrollArea(this);
    Posuvnik->setObjectName(QStringLiteral("Posuvnik"));
    // Created without a parent; setWidget below hands it to the scroll area, which then owns it.
    Plocha = new QLabel;
    Plocha->setObjectName(QStringLiteral("Plocha"));
    Plocha->setFixedSize(600, 900);
    Plocha->setPixmap(QPixmap::fromImage(Obraz));
    Posuvnik->setWidget(Plocha);
    box->addWidget(Posuvnik, 1);
    resize(660, 760);

    connect(BPredchozi, &QPushButton::clicked, this, &TUkazkaPredTiskem::PredchoziClick);
    connect(BDalsi, &QPushButton::clicked, this, &TUkazkaPredTiskem::DalsiClick);
    connect(BUkaz, &QPushButton::clicked, this, &TUkazkaPredTiskem::UkazClick);
    connect(BZavrit, &QPushButton::clicked, this, [this] { Close(); });
    connect(BFormat, &QPushButton::clicked, this, [this] {
        // Tested at the click, as the callback can be set or emptied later; calling an empty
        // std::function throws.
        if (onFormat)
            onFormat();
    });
    connect(JdiStrana, &QSpinBox::valueChanged, this, &TUkazkaPredTiskem::JdiStranaChange);
    setCancelButton(BZavrit);
    FormCreate();
}

void TUkazkaPredTiskem::FormShow()
{
    TXTStrana->setText(QStringLiteral("Strana %1 (celkem %2)").arg(ChciStranu).arg(PocetStran));
    // The range must precede the value: in the initial range 1 to 1, page 3 would be cut to 1.
    JdiStrana->setRange(1, std::max(1, PocetStran));
    JdiStrana->setValue(ChciStranu);
    BFormat->setVisible(bool(onFormat));
    DalsiUkazka = false;
}

void TUkazkaPredTiskem::Ukaz(const QImage& image, int page, int pages)
{
    // Set before ChciStranu, whose upper bound it is. With page 5 of 3 the window shows 3; with 0
    // pages it counts 1.
    PocetStran = std::max(1, pages);
    ChciStranu = std::clamp(page, 1, PocetStran);
    // The engine may pass Obraz itself, having drawn on it directly; then there is nothing to
    // copy.
    if (&image != &Obraz)
        Obraz = image;
    Plocha->setPixmap(QPixmap::fromImage(Obraz));
    ShowModal();
}

void TUkazkaPredTiskem::PredchoziClick()
{
    // On page 1 the number stays 1, yet the window still closes with a request for that page.
    ChciStranu = std::max(1, ChciStranu - 1);
    DalsiUkazka = true;
    Close();
}

void TUkazkaPredTiskem::DalsiClick()
{
    ChciStranu = std::min(PocetStran, ChciStranu + 1);
    DalsiUkazka = true;
    Close();
}

void TUkazkaPredTiskem::UkazClick()
{
    ChciStranu = std::clamp(JdiStrana->value(), 1, PocetStran);
    DalsiUkazka = true;
    Close();
}

void TUkazkaPredTiskem::JdiStranaChange(int value)
{
    const int v = std::clamp(value, 1, std::max(1, PocetStran));
    // setValue calls this slot again, now with a value in range, so the recursion ends there.
    if (v != value)
        JdiStrana->setValue(v);
}

TUkazkaPredTiskem& PreviewWindow()
{
    // The window is reused, so onFormat and the last image stay until replaced.
    if (!UkazkaPredTiskem)
        UkazkaPredTiskem = new TUkazkaPredTiskem;
    return *UkazkaPredTiskem;
}
