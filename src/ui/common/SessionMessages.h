#pragma once
// The messages a Session's lower floors leave for the user (problems found in the data while
// reading or computing) shown as message boxes.
class Session;

// From now on every problemFound of the Session is shown: information, warning or error.
void ShowSessionMessages(Session& S);
