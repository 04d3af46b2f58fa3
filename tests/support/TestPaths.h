#pragma once
// Folders of the source and build trees that tests need, known at run time through one
// generated source file (so no test file carries a path of the clone).
#include <QString>

// tests/fixtures of the source tree.
QString FixturesFolder();
// A file of tests/fixtures.
QString FixturePath(const QString& name);
// The loadable SQLite extension of the build (without its ".so").
QString SqliteExtensionPath();
// The build tree's top folder (pictures tests take of windows go under it).
QString BuildFolder();
