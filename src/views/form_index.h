#pragma once
// Every registered window of the program: the command that opens it and its
// form. A new window joins the main frame, the tree and the generic form
// test by one row here.

#include <span>

#include "forms/form_definition.h"

namespace dlu {

std::span<const FormRegistration> registeredForms();

}  // namespace dlu
