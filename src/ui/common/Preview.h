#pragma once
// The print preview: one page image at a time, with paging. The engine draws the wanted page
// into Obraz and shows the window modally; a page request closes it and the print command
// runs the document again for that page.
#include "platform/ui/TForm.h"

#include <QImage>
#include <functional>

class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;

class TUkazkaPredTiskem : public TForm {
    Q_OBJECT
public:
    explicit TUkazkaPredTiskem(QWidget* parent = nullptr);

    void FormShow() override;

    // Shows `page` of `pages` modally.
    void Ukaz(const QImage& image, int page, int pages);

    void PredchoziClick();
    void DalsiClick();
    void UkazClick();
    void JdiStranaChange(int value);

    QImage Obraz{600, 900, QImage::Format_RGB32};   // the page image the engine draws on
    QScrollArea* Posuvnik = nullptr;
    QLabel* Plocha = nullptr;
    QLabel* TXTStrana = nullptr;
    QSpinBox* JdiStrana = nullptr;
    QPushButton* BPredchozi = nullptr;
    QPushButton* BDalsi = nullptr;
    QPushButton* BUkaz = nullptr;
    QPushButton* BZavrit = nullptr;
    QPushButton* BFormat = nullptr;   // the format editor; shown while the print command offers it

    // The print command's format editor for the document previewed (empty: none).
    std::function<void()> onFormat;

    bool DalsiUkazka = false;   // the user asked for another page
    int ChciStranu = 1;         // the page wanted
    int PocetStran = 1;         // pages of the document
};

// The one instance; nullptr until PreviewWindow() first makes it.
extern TUkazkaPredTiskem* UkazkaPredTiskem;
TUkazkaPredTiskem& PreviewWindow();
