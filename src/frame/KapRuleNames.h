// Names as the pages handle them: the key held in a fixed text field of a
// record, the input rule for a rule name, and the code of a rule action name.
#pragma once

#include "RuleRecords.h"

#include <QByteArray>

class QLineEdit;

// Longest rule name a user may type (characters).
constexpr int kKapRuleNameLength = 21;

// The text of a fixed text field up to its terminator, at most capacity bytes.
QByteArray KeyOf(const char* text, int capacity = KAP_RULE_NAME_LEN);

// A rule name edit accepts word characters only (letters of every script,
// digits, underscore), at most kKapRuleNameLength of them.
void SetRuleNameInput(QLineEdit* edit);

// Code of an action name: "Appear" 0, "Disappear" 1, "Inside" 2, "Cross" 3;
// an unknown name gives 0.
int ActionCode(const char* name);
