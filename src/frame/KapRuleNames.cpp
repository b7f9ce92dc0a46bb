#include "KapRuleNames.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

QByteArray KeyOf(const char* text, int capacity)
{
    if (!text || capacity <= 0)
        return QByteArray();
    return QByteArray(text, int(qstrnlen(text, uint(capacity))));
}

void SetRuleNameInput(QLineEdit* edit)
{
    if (!edit)
        return;
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[\\w]+"), QRegularExpression::UseUnicodePropertiesOption), edit));
    edit->setMaxLength(kKapRuleNameLength);
}

int ActionCode(const char* name)
{
    static const char* const names[] = {"Appear", "Disappear", "Inside", "Cross"};
    for (int i = 0; i < 4; ++i)
        if (qstrcmp(name, names[i]) == 0)
            return i;
    return 0;
}
