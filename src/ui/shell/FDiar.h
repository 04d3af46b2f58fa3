#pragma once
// The diary: one free-text note per day, shown a week (Monday to Sunday) at a time.
#include "platform/ui/TForm.h"

#include <array>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TData;

inline constexpr int DiarFormNumber = 64;

// The Monday of the week of `den` (a Sunday belongs to the week that began six days earlier).
double PondeliTydne(double den);
// The label of a day: the weekday, a line break, "d.mmmm yyyy", in Czech.
QString PopisDneDiare(double den);
// A stored note as text: older rows end with a zero byte, which is not part of the note.
QString TextZDiare(const QString& ulozeny);
// The text of a day without its trailing line breaks and blanks.
QString OrizniTextDiare(const QString& text);
// The note of a day, or empty.
QString NactiDenDiare(TData& data, double den);
// Stores the text of a day: an empty one deletes the day's note, a new one is unseen.
void UlozDenDiare(TData& data, double den, const QString& text);

class TDiar : public TForm {
    Q_OBJECT
public:
    explicit TDiar(QWidget* parent = nullptr);

    void FormShow() override;
    void FormClose(TCloseAction& action) override;

    void UkazTyden();
    void UlozTyden();

    double PrvniDatum = 0;   // the Monday of the week shown

    std::array<QLabel*, 7> Den{};
    std::array<QPlainTextEdit*, 7> Memo{};
    QPushButton* BZpet = nullptr;    // "Ostatnia"
    QPushButton* BDalsi = nullptr;   // "Następne"
    QPushButton* BOK = nullptr;
    QPushButton* BPomoc = nullptr;

    void BZpetClick();
    void BDalsiClick();
    void BOKClick();
    void BPomocClick();
};

// Registers the diary's factory with the form registry.
void RegisterDiarForm();
