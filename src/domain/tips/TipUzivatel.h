#pragma once
// The user's own tip in the tipping window: the tip a key typed in the fixture list stands for.
#include <QString>

// The user's tip a key typed in the fixture list stands for (empty: none).
QString TipZKlavesy(int klavesa);
