#pragma once

#include <QString>

namespace wren::BidiIsolate {

/// `userText` between FIRST STRONG ISOLATE and POP DIRECTIONAL ISOLATE, for placing a title or a name inside a
/// composed line: its own direction then orders only itself, so a right-to-left title cannot reorder the quotes,
/// separators and words around it.
QString isolated(const QString& userText);

/// `text` without the isolates and direction marks a composed line carries for drawing: what a screen reader
/// speaks, where the marks are noise.
QString withoutDirectionMarks(QString text);

} // namespace wren::BidiIsolate
