#pragma once

#include "besttimes/besttimes.h"

class QWidget;

// The name prompt of a new best time: a modal text-input box (object name
// "NamePrompt") over parent; the answer, or an empty text on Cancel.
NamePrompt nameInputBox(QWidget *parent);
