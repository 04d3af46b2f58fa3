#pragma once
// Stored properties of a window's controls: keys "Control.Property" in the window's section of
// the form-storage file, as the original's form storage wrote them. Controls are found by object
// name below the window; a control that does not exist (a page not built for the sport) or a
// property the control does not have is skipped, and a missing key keeps the control's value.
//
// Properties: Checked, Down (buttons and actions), ItemIndex (radio button groups, combo boxes,
// lists, tab widgets), Value (spin boxes), Date (date edits), Enabled, Visible, Left, Top,
// Width, Height.
#include <QStringList>

class IniFile;
class QObject;

void SaveStoredProperties(const QObject& form, IniFile& ini, const QString& section, const QStringList& properties);
void LoadStoredProperties(QObject& form, const IniFile& ini, const QString& section, const QStringList& properties);
