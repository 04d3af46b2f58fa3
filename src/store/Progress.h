#pragma once
// What a long computation reports while it runs: a caption, two texts, two bars, and whether
// the user asked it to stop. The progress window implements it; tests fake it; computations
// take it instead of reaching for a window.
#include <QString>

class IProgress {
public:
    virtual ~IProgress() = default;
    // Caption, the two texts and the maxima of the two bars; a bar with a maximum not above 0,
    // or a second text that is empty, is not shown. Resets both bars and the interrupt.
    virtual void setTexts(const QString& caption, const QString& text1, const QString& text2,
                          int max1, int max2) = 0;
    // Bar positions; -1 leaves a bar as it is.
    virtual void setValues(int value1, int value2 = -1) = 0;
    // Whether the user asked to stop. Implementations with a window let pending events run
    // first, so a computation calls it every so many rows and nothing else.
    virtual bool interrupted() = 0;
};

// Reports nowhere and never stops.
class NoProgress final : public IProgress {
public:
    void setTexts(const QString&, const QString&, const QString&, int, int) override {}
    void setValues(int, int) override {}
    bool interrupted() override { return false; }
};
