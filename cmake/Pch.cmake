# Precompiled headers shared by every target: the standard library and Qt Core.
function(zondal_pch target)
  target_precompile_headers(${target} PRIVATE
    <algorithm> <functional> <memory> <optional> <stdexcept> <string> <vector>
    <QString> <QStringList> <QVariant> <QByteArray> <QList> <QHash> <QDir> <QFile>)
endfunction()

# Targets with widgets add the widget headers too.
function(zondal_pch_widgets target)
  target_precompile_headers(${target} PRIVATE
    <algorithm> <functional> <memory> <optional> <stdexcept> <string> <vector>
    <QString> <QStringList> <QVariant> <QByteArray> <QList> <QHash> <QDir> <QFile>
    <QWidget> <QDialog> <QLabel> <QPushButton> <QLayout>)
endfunction()
