#pragma once
// The print dialog, shown before every print: destination, page set-up, column blocks, title,
// page numbers; print, preview, format editor and template file. The caller's print loop
// (PrintDocument) turns its flags Dal and Tisknout into runs of the document.
#include "ui/common/PrintRecords.h"
#include "ui/common/Tisk.h"
#include "platform/ui/TForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TEditN;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

class TPredTiskem : public TForm {
    Q_OBJECT
public:
    explicit TPredTiskem(QWidget* parent = nullptr);

    // Prepares the dialog for one print command.
    void Inicializuj(const TRadekTisku& Co, const QString& Hl);
    // The choices of the dialog for the engine.
    TVolbyTisku Volby() const;
    // The number of column blocks the engine computed.
    void setColumnBlocks(int n);

    void FormShow() override;
    void FormClose(TCloseAction& action) override;
    // Stores the margins, spacing and page alignment into the settings.
    void FormDeactivate();

    void BitBtn1Click();   // printer set-up
    void BitBtn2Click();   // print
    void BitBtn3Click();   // back
    void BitBtn4Click();   // preview
    void BitBtn5Click();   // format
    void BitBtn6Click();   // template file
    void KamJduChange(int index);
    void TXTSouborDblClick();
    void SloupceClick();
    void ENadpisChange(const QString& text);

    TRadekTisku MamCo;
    bool Tisknout = false;
    bool Dal = false;
    bool Ukazka = false;
    QString Hlavicka;

    QLabel* TXTDokument = nullptr;
    QLabel* TXTPredloha = nullptr;
    QComboBox* CBZarovnani = nullptr;
    QRadioButton* AutoSloupce = nullptr;
    QRadioButton* CBVicSloupcu = nullptr;
    QSpinBox* NSloupcu = nullptr;
    QCheckBox* CBCisloStranky = nullptr;
    QCheckBox* CBCaraZa = nullptr;
    QCheckBox* DalsiDok = nullptr;
    QCheckBox* CBTucne = nullptr;
    TEditN* OkrajX = nullptr;
    TEditN* PravyO = nullptr;
    TEditN* OkrajY = nullptr;
    TEditN* DolniO = nullptr;
    TEditN* Mezera = nullptr;
    QComboBox* KamJdu = nullptr;
    QCheckBox* Prepsat = nullptr;
    QLabel* TXTSoubor = nullptr;
    QLineEdit* ENadpis = nullptr;
    QPlainTextEdit* ProCl = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QPushButton* BitBtn4 = nullptr;
    QPushButton* BitBtn5 = nullptr;
    QPushButton* BitBtn6 = nullptr;
    QPushButton* BitBtn7 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool chooseOutputFile(int kam);
    void loadRemembered();
    void saveRemembered() const;
    void setDestination(int index);
    bool changingDestination_ = false;
};

// Destinations of KamJdu.
enum : int { KamTiskarna = 0, KamSoubor = 1, KamSchranka = 2, KamPdf = 3 };

// The one instance; nullptr until PrintDialog() first makes it.
extern TPredTiskem* PredTiskem;
TPredTiskem& PrintDialog();
// Zondal_Settings.ini in the program folder: what the print dialog remembers between runs.
QString FormStorageFile();
