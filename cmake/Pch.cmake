# Precompiled headers. Each floor reuses the one of the platform below it, so a clean build makes
# two of them (core, widgets) plus one of each for the tests (with Google Test), not one per target.
set(ZONDAL_PCH_CORE
  <algorithm> <functional> <memory> <optional> <stdexcept> <string> <vector>
  <QString> <QStringList> <QVariant> <QByteArray> <QList> <QHash> <QDir> <QFile>)
set(ZONDAL_PCH_WIDGETS <QWidget> <QDialog> <QLabel> <QPushButton> <QLayout>)

function(zondal_pch target)
  target_precompile_headers(${target} PRIVATE ${ZONDAL_PCH_CORE})
endfunction()

function(zondal_pch_widgets target)
  target_precompile_headers(${target} PRIVATE ${ZONDAL_PCH_CORE} ${ZONDAL_PCH_WIDGETS})
endfunction()

# Every test file includes Google Test: parse it once per test floor.
function(zondal_pch_tests target)
  target_precompile_headers(${target} PRIVATE ${ZONDAL_PCH_CORE} <gtest/gtest.h>)
endfunction()

function(zondal_pch_tests_widgets target)
  target_precompile_headers(${target} PRIVATE ${ZONDAL_PCH_CORE} ${ZONDAL_PCH_WIDGETS} <gtest/gtest.h>)
endfunction()
