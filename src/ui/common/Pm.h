#pragma once
// The program's group in the desktop's application menu: a group is a folder under the user's
// applications folder (XDG), an item a .desktop launcher in the group made last. Failures raise
// EProgManError with the message for the user.
#include <QString>
#include <stdexcept>

class EProgManError : public std::runtime_error {
public:
    explicit EProgManError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& Message() const { return message_; }

private:
    QString message_;
};

class TProgMan {
public:
    // `applications`: the applications folder; empty: the user's own (XDG data home).
    explicit TProgMan(const QString& applications = {});

    void CreateGroup(const QString& GroupName);
    void DeleteGroup(const QString& GroupName);
    void AddItem(const QString& CmdLine, const QString& ItemName);
    void DeleteItem(const QString& ItemName);

    QString Applications() const { return root_; }
    // The folder of a group; empty for a name that is not a plain folder name.
    QString GroupFolder(const QString& GroupName) const;
    // The launcher file of an item in the current group.
    QString ItemFile(const QString& ItemName) const;

private:
    QString root_;
    QString group_;
};
