#pragma once
// The player window: his goals, assists and appearances by competition (built by
// SpoctiBodyHrace into plain data and shown in a tree), and his personal details, photo, note,
// squad memberships, transfers and injuries.
#include "domain/teams/BodyhracKariera.h"
#include "platform/db/Table.h"
#include "platform/ui/TForm.h"
#include "ui/teams/TeamWindows.h"

#include <QStyledItemDelegate>
#include <QVector>
#include <vector>

class DataGrid;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStandardItem;
class QStandardItemModel;
class QTabWidget;
class QToolButton;
class QTreeView;
class StringGrid;
namespace zui { class DataSource; class DBMemoBinder; class DBNavigator; }

// ---- the window ------------------------------------------------------------------------------

// Draws the career tree: competition names centred with the summary at the right, match rows
// in columns with the teams bold, line texts with their bold part at the right.
class TKresliKarieru : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    enum Role { UzelRole = Qt::UserRole + 1 };
};

class TOHraci : public TForm, public TOHraciOkno {
    Q_OBJECT
public:
    explicit TOHraci(QWidget* parent = nullptr);
    ~TOHraci() override;
    void FormShow() override;
    void FormActivate() override;
    void FormClose(TCloseAction& action) override;

    void UkazHrace(int Kod, bool Statistika) override;
    void StrankyChange();
    void UlozPoznamku();
    void SpoctiBodyHrace();           // builds and shows the goals page
    void RozbalPosledni();
    void RozbalVse();                 // "Rozpakować wszystko"
    void ZabalVse();                  // "Zapakować wszystko"
    void JenBodyClick();
    bool NactiFotku(const QString& soubor);   // false: the field is unchanged
    void BitBtn3Click();              // "Wczytaj"
    void SpeedButton1Click();         // the photo cleared
    void NoveZraneni();               // "Nowe"
    void EditujZraneni();             // "Edytować"
    void TlSmazClick();               // "Usuń"
    void TlIntClick();                // "Internet"
    void OtevriRadek(const QModelIndex& index);   // Enter or double-click on the tree

    int Minuly = -1;
    const TBodyHrace& Body() const { return body_; }

    QTabWidget* Stranky = nullptr;
    QWidget* StrBody = nullptr;       // "Bramki, punkty"
    QWidget* StrDalsi = nullptr;      // "Następne"

    // goals page
    QToolButton* JenBody = nullptr;   // "Tylko bramki"
    QToolButton* IAsistence = nullptr;   // "I asysty"
    QToolButton* ZJedne = nullptr;    // "Z jedne rozgrywki"
    QToolButton* USebe = nullptr;     // "U siebie"
    QCheckBox* Prehled = nullptr;     // "Przegląd"
    QToolButton* Shape1 = nullptr;    // "Rozpakować wszystko"
    QToolButton* Shape3 = nullptr;    // "Zapakować wszystko"
    QTreeView* TreeHrac = nullptr;
    QStandardItemModel* ModelHrac = nullptr;
    StringGrid* SSeznam = nullptr;
    QListWidget* SCelkem = nullptr;
    QListWidget* SNejvice = nullptr;

    // details page
    zdb::Table InfoHrac;              // FOTKY
    zdb::Table TabHrali;              // HRALI on IHrac, with TXTTym
    zdb::Table TabPrestupy;           // Prestupy, with TXT
    zdb::Table TabZran;               // Zraneni, with Text
    zdb::Table TH;                    // HRACI on IKod
    QDateEdit* Narozen = nullptr;
    QLineEdit* MistoNar = nullptr;    // "Gdzie"
    QSpinBox* Vyska = nullptr;        // "Wysokość"
    QSpinBox* Vaha = nullptr;         // "Znaczenie"
    QLabel* Fotka = nullptr;
    QPushButton* BitBtn3 = nullptr;   // "Wczytaj"
    QToolButton* SpeedButton1 = nullptr;
    zui::DBNavigator* Navigator = nullptr;
    DataGrid* DBZapsan = nullptr;     // "Notatki w składzie"
    DataGrid* DBPrestupy = nullptr;   // "Transfery"
    DataGrid* MrZran = nullptr;       // "Kontuzje"
    QPushButton* BitBtn1 = nullptr;   // "Nowe"
    QPushButton* BitBtn2 = nullptr;   // "Edytować"
    QPushButton* TlSmaz = nullptr;    // "Usuń"
    QPushButton* TlInt = nullptr;     // "Internet"
    QPlainTextEdit* DBMemo1 = nullptr;
    zui::DataSource* DSInfo = nullptr;
    zui::DataSource* DSTH = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void vytvorBody();
    void vytvorDalsi();
    void nastavDalsi();
    void rokNarozeni();
    void ulozInfo();
    void zobrazFotku();
    void zobrazBody();
    void nactiVlastnosti();
    void ulozVlastnosti();
    TBodyNastaveni nastaveni() const;
    QString jmenoHrace() const;

    TBodyHrace body_;
    bool ZPozn = false;
    bool NeObr = false;
    zui::DBMemoBinder* memo_ = nullptr;
};

void RegisterOHraci();
