#pragma once
// A snapshot of the ladder in alphabetical order: name, points and rank on each line, with a
// search for the first name at or after the typed text.
#include "platform/ui/TForm.h"

class QLineEdit;
class QListWidget;
class QPushButton;

inline constexpr int ZebricekDleJmenFormNumber = 103;

class TZebricekDleJmen : public TForm {
    Q_OBJECT
public:
    explicit TZebricekDleJmen(QWidget* parent = nullptr);
    QListWidget* Seznam = nullptr;
    QLineEdit* Hledat = nullptr;
    QPushButton* Najdi = nullptr;

    // One line: the name, a tab, the points, a line feed, the rank; the list is sorted by name.
    void Pridej(const QString& jmeno, const QString& body, const QString& poradi);
    void Serad();
    void Vymaz();
    void NajdiClick();
};
