/*
 * Describes each figure of the parts list as a table row and prints the rows as text. A row holds
 * functions that read the figure from a PartRatings, so the table itself is constant and serves
 * every design. ratingLines walks it in order and translates labels, names and units through
 * sectionText, while reasons and the warning, which contain numbers, go through sentenceText. A
 * new row therefore needs its Russian texts in the tables of section_language.cpp too, or they
 * appear untranslated in English output.
 */
#include "simulation/rating_fields.h"

#include "report/format_fixed.h"
#include "report/report_writer.h"
#include "simulation/section_language.h"
#include "simulation/simulation_lines.h"

namespace {

using R = PartRatings;

// Gives the lambdas of the table the return type std::optional<double>. A lambda returning a plain
// double would not convert to the function pointer in RatingField, whose return type must match
// exactly.
std::optional<double> some(double value)
{
    return value;
}

} // namespace

// The rows are static, so the span stays valid for the whole run. Their order is the order of the
// printed lines. Rows built with some() always have a value; those that read a Rating's `rating`
// can be empty, and each of these also supplies the Rating itself, from which the margin or the
// reason is taken. That pointer leads into the PartRatings passed in and lives no longer than it
// does.
std::span<const RatingField> ratingFields()
{
    // clang-format off
    static constexpr RatingField fields[] = {
        {[](const R& r) { return some(r.capacitance); }, "capacitance", "uF", "Емкость конденсатора фильтра (ряд E6)", "Cф", "мкФ", 1},
        {[](const R& r) { return r.capacitorVoltage.rating; }, "capacitorVoltage", "V", "Номинальное напряжение конденсатора", "Ucн", "В", 1, [](const R& r) { return &r.capacitorVoltage; }},
        {[](const R& r) { return some(r.capacitorRippleCurrent); }, "capacitorRippleCurrent", "A", "Действующий ток пульсаций конденсатора", "Ic", "А", 3},
        {[](const R& r) { return some(r.noLoadOutputVoltage); }, "noLoadOutputVoltage", "V", "Выходное напряжение без нагрузки при сети +10 %", "Uoхх", "В", 3},
        {[](const R& r) { return some(r.lowMainsOutputVoltage); }, "lowMainsOutputVoltage", "V", "Выходное напряжение при сети -10 % и токе Io", "Uoн", "В", 3},
        {[](const R& r) { return some(r.lowMainsOutputMinimum); }, "lowMainsOutputMinimum", "V", "Наименьшее мгновенное напряжение при сети -10 %", "uoмин", "В", 3},
        {[](const R& r) { return some(r.regulation); }, "regulation", "%", "Изменение напряжения от холостого хода до Io", "dUo", "%", 1},
        {[](const R& r) { return some(r.diodeAverageCurrent); }, "diodeAverageCurrent", "A", "Средний ток диода", "Iпр", "А", 3},
        {[](const R& r) { return some(r.diodeRmsCurrent); }, "diodeRmsCurrent", "A", "Действующий ток диода", "Iпрд", "А", 3},
        {[](const R& r) { return some(r.diodePeakCurrent); }, "diodePeakCurrent", "A", "Повторяющийся импульсный ток диода", "Iпри", "А", 3},
        {[](const R& r) { return some(r.diodeReverseVoltage); }, "diodeReverseVoltage", "V", "Обратное напряжение диода при сети +10 % без нагрузки", "Uобр", "В", 3},
        {[](const R& r) { return some(r.switchOnPeakCurrent); }, "switchOnPeakCurrent", "A", "Ток диода при включении (сеть +10 %, в максимуме)", "Iвкл", "А", 3},
        {[](const R& r) { return r.diodeCurrent.rating; }, "diodeCurrentRating", "A", "Диод: средний ток не менее 1.5 Iпр", "Iпрн", "А", 1, [](const R& r) { return &r.diodeCurrent; }},
        {[](const R& r) { return r.diodeSurge.rating; }, "diodeSurgeRating", "A", "Диод: ударный ток не менее Iвкл", "Iудн", "А", 0, [](const R& r) { return &r.diodeSurge; }},
        {[](const R& r) { return r.diodeVoltage.rating; }, "diodeVoltageRating", "V", "Диод: обратное напряжение не менее 1.5 Uобр", "Uобрн", "В", 0, [](const R& r) { return &r.diodeVoltage; }},
        {[](const R& r) { return some(r.primaryCurrentRms); }, "primaryCurrentRms", "A", "Действующий ток первичной обмотки", "I1д", "А", 3},
        {[](const R& r) { return r.fuse.rating; }, "fuse", "A", "Плавкая вставка T (IEC 60127-2) не менее 2 I1д", "Iвст", "А", 3, [](const R& r) { return &r.fuse; }},
        {[](const R& r) { return some(r.primaryVoltage); }, "primaryVoltage", "V", "Напряжение первичной обмотки", "U1", "В", 1},
        {[](const R& r) { return some(r.secondaryNoLoadVoltage); }, "secondaryNoLoadVoltage", "V", "Напряжение вторичной обмотки без нагрузки", "U2хх", "В", 3},
        {[](const R& r) { return some(r.secondaryVoltageAtIo); }, "secondaryVoltageAtIo", "V", "Напряжение вторичной обмотки при токе Io", "U2н", "В", 3},
        {[](const R& r) { return some(r.secondaryCurrentRms); }, "secondaryCurrentRms", "A", "Действующий ток вторичной обмотки", "I2д", "А", 3},
        {[](const R& r) { return some(r.transformerPower); }, "transformerPower", "VA", "Габаритная мощность трансформатора", "S", "ВА", 1},
        {[](const R& r) { return some(r.windingTemperatureAtHighestAmbient); }, "windingTemperatureAtHighestAmbient", "degC", "Температура обмоток при 40 C^0 окружающей среды", "t40", "C^0", 1},
        {[](const R& r) { return some(r.windingTemperatureLimit); }, "windingTemperatureLimit", "degC", "Допустимая температура провода ПЭЛ (класс A)", "tдоп", "C^0", 1},
    };
    // clang-format on
    return fields;
}

// Each line is the label, the name, '=', then the value with its unit or the reason for its
// absence. The label is translated before it is padded, so that the padding follows the text
// actually shown.
std::vector<std::string> ratingLines(const PartRatings& ratings, char separator, ReportLanguage language)
{
    const auto in = [language](std::string_view russian) { return sectionText(russian, language); };
    std::vector<std::string> lines{in("Выбор элементов:")};
    const std::span<const RatingField> fields = ratingFields();
    for (const RatingField& field : fields) {
        std::string line = padded(in(field.label));
        line += in(field.name);
        line += '=';
        const Rating* rating = field.rating ? field.rating(ratings) : nullptr;
        // An empty optional, not a zero, marks a part without a standard value, so a figure of 0
        // is still printed as a number.
        if (const std::optional<double> value = field.value(ratings)) {
            line += formatFixed(*value, 5, field.digits, separator);
            line += ' ';
            line += in(field.unit);
            // The margin is taken over the figure itself, not over the figure times its factor: a
            // figure of 0.5 A with a rating of 1 A shows 100 %, although the factor of 1.5 had
            // already asked for 0.75 A.
            if (rating)
                line += in(" (запас ") + formatFixed(100 * rating->margin(), 5, 1, separator) + " %)";
        } else {
            line += in("нет: ");
            // The reason was composed in Russian by partRatings and is translated only here, so a
            // PartRatings does not depend on the language.
            line += rating ? sentenceText(rating->missing, language) : std::string();
        }
        // Compares addresses, which works because `field` is a reference into the span: the last
        // row ends with a full stop, the others with a semicolon. The warning is added after the
        // loop and brings its own full stop.
        line += &field == &fields.back() ? '.' : ';';
        lines.push_back(std::move(line));
    }
    if (std::string warning = overheatingWarning(ratings, separator, language); !warning.empty())
        lines.push_back(std::move(warning));
    return lines;
}

// Exactly at the limit nothing is reported, since overheated() asks for more than the limit. At
// 112.5 against 105 the sentence names the excess, 7.5. The number sits between two fixed pieces,
// so the piece before it must stay the same, letter for letter, as its entry among the phrases of
// section_language.cpp.
std::string overheatingWarning(const PartRatings& ratings, char separator, ReportLanguage language)
{
    if (!ratings.overheated())
        return {};
    return sentenceText(
        "Внимание: температура обмоток при 40 C^0 выше допустимой для провода ПЭЛ на " +
            formatFixed(ratings.windingTemperatureAtHighestAmbient - ratings.windingTemperatureLimit, 5, 1,
                        separator) +
            " C^0.",
        language);
}
