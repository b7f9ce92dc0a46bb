// The simple fields of a page's form bound to their record fields by one
// table (widget name, record field, kind) that serves both the show and the
// pack, so that a field is named once. A combo box with no current item (a
// stored value none of its items carries) writes the stored value back
// unchanged; a NumberKept field is written only when the control shows
// something else than the stored value would show.
#pragma once

#include "KapSettingGlobal.h"

#include <QList>
#include <QWidget>
#include <cstdint>
#include <functional>

class KAPSETTING_EXPORT KapFieldBinder
{
public:
    enum Kind {
        ComboItem,    // combo box whose item data is the stored int
        ComboKey,     // combo box whose item data is the stored key text (UTF-8)
        Number,       // spin box, double spin box or slider: packing writes the control's value
        NumberKept,   // as Number, but a value shown as stored keeps the stored one (out of range, between steps)
        Hundredths,   // double spin box of units over a field of hundredths (rounded to the nearest)
    };

    void Bind(const char* widget, int32_t* field, Kind kind);
    void Bind(const char* widget, float* field, Kind kind);
    void Bind(const char* widget, double* field, Kind kind);
    // A text field of capacity bytes (ComboKey).
    void Bind(const char* widget, char* text, int capacity, Kind kind);
    // A field the page shows and packs with helpers of its own.
    template <class Widget, class ShowFn, class PackFn>
    void BindCustom(const char* widget, ShowFn show, PackFn pack)
    {
        Row row;
        row.widget = widget;
        row.show = [show](QWidget* w) { show(static_cast<Widget*>(w)); };
        row.pack = [pack](QWidget* w) { pack(static_cast<Widget*>(w)); };
        row.isKind = [](QWidget* w) { return IsA<Widget>(w); };
        m_rows.append(row);
    }

    // Finds the bound widgets in the form by their object names; false when
    // one is missing or of another kind.
    bool SetForm(QWidget* form);
    bool IsValid() const { return m_bValid; }
    // Every bound field shown in its control / packed from it, in table order.
    void Show() const;
    void Pack() const;

private:
    enum FieldType { NoField, Int32Field, FloatField, DoubleField, TextField };
    struct Row {
        const char* widget = nullptr;
        Kind kind = Number;
        FieldType type = NoField;
        void* field = nullptr;
        int capacity = 0;
        std::function<void(QWidget*)> show;     // custom rows
        std::function<void(QWidget*)> pack;
        std::function<bool(QWidget*)> isKind;
        QWidget* control = nullptr;
    };
    template <class Widget>
    static bool IsA(QWidget* widget)
    {
        return qobject_cast<Widget*>(widget) != nullptr;
    }
    void Add(const char* widget, FieldType type, void* field, int capacity, Kind kind);
    static double FieldValue(const Row& row);
    static void SetFieldValue(const Row& row, double value);
    static void ShowRow(const Row& row);
    static void PackRow(const Row& row);

    QList<Row> m_rows;
    bool m_bValid = false;
};
