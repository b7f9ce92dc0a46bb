/*
 * Moves values between record fields and form controls through a table of rows. The Bind calls
 * fill the table with raw field pointers, SetForm looks up and checks each row's control, and Show
 * and Pack then walk the rows with ShowRow and PackRow. Bind every row before SetForm: a row added
 * later has no control although IsValid may still be true. The fields must outlive the binder's
 * use, since only their addresses are kept.
 */
#include "KapFieldBinder.h"

#include "KapRecordText.h"
#include "KapRuleNames.h"

#include <QAbstractSlider>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <cmath>

namespace {
// The value a number control shows and what it shows for a value.
double ControlValue(QWidget* control)
{
    if (auto* box = qobject_cast<QDoubleSpinBox*>(control))
        return box->value();
    if (auto* box = qobject_cast<QSpinBox*>(control))
        return box->value();
    if (auto* slider = qobject_cast<QAbstractSlider*>(control))
        return slider->value();
    return 0;
}

void SetControlValue(QWidget* control, double value)
{
    if (auto* box = qobject_cast<QDoubleSpinBox*>(control))
        box->setValue(value);
    else if (auto* box = qobject_cast<QSpinBox*>(control))
        box->setValue(int(value));
    else if (auto* slider = qobject_cast<QAbstractSlider*>(control))
        slider->setValue(int(value));
}

// Repeats what the control makes of a stored value, its rounding, truncation and limits, so that
// PackRow can tell an untouched control from an edited one. With two decimals 1.234 gives 1.23,
// the same as the control reports, and the field keeps 1.234; in a spin box up to 100 a stored 150
// gives 100 and stays 150.
double ShownValue(QWidget* control, double value)
{
    if (auto* box = qobject_cast<QDoubleSpinBox*>(control))
        return qBound(box->minimum(), QString::number(value, 'f', box->decimals()).toDouble(), box->maximum());
    if (auto* box = qobject_cast<QSpinBox*>(control))
        return qBound(box->minimum(), int(value), box->maximum());
    if (auto* slider = qobject_cast<QAbstractSlider*>(control))
        return qBound(slider->minimum(), int(value), slider->maximum());
    return value;
}

bool IsNumberControl(QWidget* control)
{
    return qobject_cast<QDoubleSpinBox*>(control) || qobject_cast<QSpinBox*>(control)
        || qobject_cast<QAbstractSlider*>(control);
}
}  // namespace

void KapFieldBinder::Add(const char* widget, FieldType type, void* field, int capacity, Kind kind)
{
    Row row;
    row.widget = widget;
    row.kind = kind;
    row.type = type;
    row.field = field;
    row.capacity = capacity;
    const bool combo = kind == ComboItem || kind == ComboKey;
    // ShowRow and PackRow use the cast combo box without a null check, so SetForm has to reject a
    // control that fails this test.
    row.isKind = [combo](QWidget* w) { return combo ? qobject_cast<QComboBox*>(w) != nullptr : IsNumberControl(w); };
    m_rows.append(row);
}

void KapFieldBinder::Bind(const char* widget, int32_t* field, Kind kind) { Add(widget, Int32Field, field, 0, kind); }
void KapFieldBinder::Bind(const char* widget, float* field, Kind kind) { Add(widget, FloatField, field, 0, kind); }
void KapFieldBinder::Bind(const char* widget, double* field, Kind kind) { Add(widget, DoubleField, field, 0, kind); }

void KapFieldBinder::Bind(const char* widget, char* text, int capacity, Kind kind)
{
    Add(widget, TextField, text, capacity, kind);
}

bool KapFieldBinder::SetForm(QWidget* form)
{
    m_bValid = form != nullptr;
    // Goes on after a miss so that no row keeps a control of an earlier form.
    for (Row& row : m_rows) {
        row.control = form ? form->findChild<QWidget*>(QLatin1String(row.widget)) : nullptr;
        if (row.control && !row.isKind(row.control))
            row.control = nullptr;
        m_bValid = m_bValid && row.control;
    }
    return m_bValid;
}

double KapFieldBinder::FieldValue(const Row& row)
{
    switch (row.type) {
    case Int32Field: return *static_cast<const int32_t*>(row.field);
    case FloatField: return double(*static_cast<const float*>(row.field));
    case DoubleField: return *static_cast<const double*>(row.field);
    default: return 0;
    }
}

void KapFieldBinder::SetFieldValue(const Row& row, double value)
{
    switch (row.type) {
    case Int32Field: *static_cast<int32_t*>(row.field) = int32_t(value); break;
    case FloatField: *static_cast<float*>(row.field) = float(value); break;
    case DoubleField: *static_cast<double*>(row.field) = value; break;
    default: break;
    }
}

void KapFieldBinder::ShowRow(const Row& row)
{
    // Custom rows have no field and carry the default kind Number, so their own function has to be
    // taken first.
    if (row.show) {
        row.show(row.control);
        return;
    }
    auto* combo = qobject_cast<QComboBox*>(row.control);
    switch (row.kind) {
    case ComboItem:
        // findData gives -1 for a value no item carries, which leaves the box without a current
        // item; PackRow then skips the field.
        combo->setCurrentIndex(combo->findData(int(FieldValue(row))));
        break;
    case ComboKey:
        combo->setCurrentIndex(
            combo->findData(QString::fromUtf8(KeyOf(static_cast<const char*>(row.field), row.capacity))));
        break;
    case Number:
    case NumberKept:
        SetControlValue(row.control, FieldValue(row));
        break;
    case Hundredths:
        SetControlValue(row.control, FieldValue(row) / 100.0);
        break;
    }
}

void KapFieldBinder::PackRow(const Row& row)
{
    if (row.pack) {
        row.pack(row.control);
        return;
    }
    auto* combo = qobject_cast<QComboBox*>(row.control);
    switch (row.kind) {
    case ComboItem:
        // Without a current item currentData() is invalid, and toInt would write 0 over the stored
        // value.
        if (combo->currentIndex() >= 0)
            SetFieldValue(row, combo->currentData().toInt());
        break;
    case ComboKey:
        if (combo->currentIndex() >= 0)
            KapRecordText::copyText(combo->currentData().toString(), static_cast<char*>(row.field),
                                    std::size_t(row.capacity));
        break;
    case Number:
        SetFieldValue(row, ControlValue(row.control));
        break;
    case NumberKept:
        if (ControlValue(row.control) != ShownValue(row.control, FieldValue(row)))
            SetFieldValue(row, ControlValue(row.control));
        break;
    case Hundredths:
        // Rounded, not cut: 0.29 * 100 comes out just below 29, and a plain cast to int32_t would
        // make it 28.
        SetFieldValue(row, double(std::lround(ControlValue(row.control) * 100.0)));
        break;
    }
}

void KapFieldBinder::Show() const
{
    if (!m_bValid)
        return;
    for (const Row& row : m_rows)
        ShowRow(row);
}

void KapFieldBinder::Pack() const
{
    // One missing control holds back the whole form, so a record is not packed in part.
    if (!m_bValid)
        return;
    for (const Row& row : m_rows)
        PackRow(row);
}
