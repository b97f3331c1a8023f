#pragma once
// A text-input filter for code fields: the field keeps only the leading run of
// at most `maxDigits` digits of whatever is typed or pasted (Persian and
// Arabic digits become ASCII ones).
//
//   TextField { validator: DigitsValidator { maxDigits: 6 } }

#include <QValidator>
#include <QtQml/qqmlregistration.h>

class DigitsValidator : public QValidator
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int maxDigits READ maxDigits WRITE setMaxDigits NOTIFY maxDigitsChanged)

public:
    explicit DigitsValidator(QObject *parent = nullptr) : QValidator(parent) {}

    int maxDigits() const { return m_maxDigits; }
    void setMaxDigits(int maxDigits);

    // Rewrites the input to what the field keeps; never Invalid, so the
    // field takes the rewritten text instead of refusing the edit.
    State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

signals:
    void maxDigitsChanged();

private:
    int m_maxDigits = 6;
};
