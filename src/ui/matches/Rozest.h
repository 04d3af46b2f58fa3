#pragma once
// The line-up picture: a tool window with one picture into which match entry draws the players
// of both line-ups on the pitch. Freed on every close.
#include "platform/ui/TForm.h"

class QLabel;
class QWidget;

inline constexpr int RozestaveniHracuFormNumber = 87;

class TRozestaveniHracu : public TForm {
    Q_OBJECT
public:
    explicit TRozestaveniHracu(QWidget* parent = nullptr);
    ~TRozestaveniHracu() override;

    void FormClose(TCloseAction& action) override;

    QWidget* PodHristem = nullptr;
    QLabel* ObrHriste = nullptr;
};

void RegisterRozestaveniHracu();
