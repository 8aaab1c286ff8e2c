// The static evaluation.
#pragma once

int evaluate();
