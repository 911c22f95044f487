#pragma once

// The platform as the program and its services see it: every call a Part of
// the program makes, from the four rooms below.
//   window/    windows and messages, painting, drawing contexts, graphics
//              objects, beeps, the clipboard, the end of the process
//   controls/  buttons, static text, edit fields, menus, message boxes,
//              dialog keys, the modal loop
//   system/    initialisation files, the file-existence test, the clock,
//              metrics, the message catalogues
//   gfx/       fonts, text layout, painters, colours, the code page

#include "platform/controls/Controls.h"
#include "platform/controls/DialogKeys.h"
#include "platform/controls/Menu.h"
#include "platform/controls/MessageBox.h"
#include "platform/controls/ModalLoop.h"
#include "platform/gfx/Codepage.h"
#include "platform/gfx/Utf8.h"
#include "platform/gfx/TextLayout.h"
#include "platform/system/Catalogue.h"
#include "platform/system/Clock.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Profile.h"
#include "platform/window/WindowApi.h"
