// Small models of the hunt's hit effects: a feather (tinted by its renderer: pale for a duck,
// black for a crow), an impact flash, and the lock-on shot's round slug with its trail.
#pragma once

#include "engine/render/mesh_catalogue.h"

namespace wf::render {

Model featherModel();
Model impactModel();
Model slugModel();

}  // namespace wf::render
