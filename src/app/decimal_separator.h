// The decimal separator of the user's regional settings, for typed numbers and the report.
#pragma once

// ',' where the locale writes a decimal comma, '.' otherwise.
char userDecimalSeparator();
