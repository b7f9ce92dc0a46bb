// The form of a rule editor or dialog, read from the style folder: it takes
// the place of the one built before and fills its editor.
#pragma once

class QString;
class QWidget;

// Deletes form, builds fileName of stylePath under host into form and puts it
// into host's layout (a box without margins when host has none). False, with
// form null, when the file cannot be read or is not a form.
bool ReplaceEditorForm(QWidget* host, QWidget*& form, const QString& stylePath, const QString& fileName);
