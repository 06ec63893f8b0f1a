// Every message box text of the calculation and of the data dialogs, in the order a run meets them.
// Copied character for character; each is shown exactly as it stands.
#pragma once

namespace messages {

// Design inputs: the input-error kind, in the order of the checks.
inline constexpr const char* inputsMissing = "Введите исходные данные расчета.";
inline constexpr const char* badUo = "Неправильный ввод выходного напряжения блока питания.";
inline constexpr const char* badIo = "Неправильный ввод тока нагрузки.";
inline constexpr const char* badKz = "Неправильный ввод коэффициента пульсаций напряжения.";
inline constexpr const char* badUpr = "Неправильный ввод падения напряжения на диоде.";
// The mains, checked after the four inputs (100 to 250 V, 50 or 60 Hz).
inline constexpr const char* badMainsVoltage = "Неправильный ввод напряжения питающей сети.";
inline constexpr const char* badMainsFrequency = "Неправильный ввод частоты питающей сети.";

// Core and wire selection: notices (information kind) before a data dialog.
inline constexpr const char* enterCore = "Ввод данных магнитопровода.";
inline constexpr const char* coreNotInCatalogue = "Магнитопровода в базе нет.";
inline constexpr const char* enterPrimaryWire = "Ввод данных провода для первичной обмотки трансформатора.";
inline constexpr const char* primaryWireNotInCatalogue = "Провода для первичной обмотки в базе нет.";
inline constexpr const char* enterSecondaryWire = "Ввод данных провода для вторичной обмотки трансформатора.";
inline constexpr const char* secondaryWireNotInCatalogue = "Провода для вторичной обмотки в базе нет.";

// The data dialogs: an empty box when "Далее>>" is pressed (input-error kind), and after a dialog closed
// (stop kind).
inline constexpr const char* coreEntriesMissing = "Введите данные магнитопровода.";
inline constexpr const char* wireEntriesMissing = "Введите данные обмоточного провода.";
inline constexpr const char* dataNotEntered = "Данные не введены. Расчет остановлен.";

// A number <= 0 in a data dialog, in box order. The size letters a, h, c and b are Latin.
inline constexpr const char* badCoreA = "Неверный ввод размера a.";
inline constexpr const char* badCoreH = "Неверный ввод размера h.";
inline constexpr const char* badCoreC = "Неверный ввод размера c.";
inline constexpr const char* badCoreB = "Неверный ввод размера b.";
inline constexpr const char* badCoreSst = "Неверный ввод активной площади сечения среднего стержня.";
inline constexpr const char* badCoreGst = "Неверный ввод веса магнитопровода.";
inline constexpr const char* badWireDm = "Неверный ввод номинального диаметра провода по меди.";
inline constexpr const char* badWireG = "Неверный ввод веса 1м медного провода.";
inline constexpr const char* badWireDiz = "Неверный ввод диаметра провода по изоляции.";

// The core dialog's requirement, followed by SstSok11 (Label13). The first letter is the Latin capital C.
inline constexpr const char* coreRequirement = "Cечение магнитопровода не менее____";

// Stops of the calculation (stop kind).
inline constexpr const char* refinementBound =
    "Ток холостого хода не удалось привести к 30...50 %. Расчет остановлен.";
inline constexpr const char* coilDoesNotFit =
    "Зазора между вторичной обмоткой и окном магнитопровода нет. Попробуйте изменить исходные параметры.";

} // namespace messages
