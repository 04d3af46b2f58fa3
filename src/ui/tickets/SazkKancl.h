#pragma once
// The grid of tickets per bookmaker: the stakes and profits of a range of tickets per bookmaker,
// filled by the statistics of a ticket series.
#include "platform/ui/TForm.h"

#include <QStringList>
#include <vector>

class StringGrid;

inline constexpr int SazkKanclFormNumber = 131;

class TFSazkKancl : public TForm {
    Q_OBJECT
public:
    explicit TFSazkKancl(QWidget* parent = nullptr);
    ~TFSazkKancl() override;

    // One row per bookmaker (name, staked, profit) under the headers; the window hides below
    // three rows (the header, a row and the empty last one) and shows otherwise.
    void Napln(const std::vector<QStringList>& radky);

    StringGrid* Mrizka = nullptr;
};

void RegisterSazkKancl();
