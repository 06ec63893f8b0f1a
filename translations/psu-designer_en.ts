<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>DataEntryDialog</name>
    <message>
        <source>Далее&gt;&gt;</source>
        <translation>Next &gt;&gt;</translation>
    </message>
</context>
<context>
    <name>DesignDocument</name>
    <message>
        <source>Исходные данные</source>
        <translation>Inputs</translation>
    </message>
    <message>
        <source>Параметры расчета</source>
        <translation>Design options</translation>
    </message>
    <message>
        <source>Сеть питания</source>
        <translation>Mains supply</translation>
    </message>
    <message>
        <source>Схема электрическая принципиальная</source>
        <translation>Circuit diagram</translation>
    </message>
    <message>
        <source>Моделирование</source>
        <translation>Simulation</translation>
    </message>
    <message>
        <source>Страница %1 из %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>%1 В, %2 Гц</source>
        <translation>%1 V, %2 Hz</translation>
    </message>
    <message>
        <source>Экспорт в PDF...</source>
        <translation>Export to PDF...</translation>
    </message>
</context>
<context>
    <name>InteractiveChartView</name>
    <message>
        <source>Сбросить масштаб</source>
        <translation>Reset zoom</translation>
    </message>
    <message>
        <source>Сохранить график...</source>
        <translation>Save chart...</translation>
    </message>
    <message>
        <source> (штриховая)</source>
        <translation> (dashed)</translation>
    </message>
    <message>
        <source>Сохранить график</source>
        <translation>Save chart</translation>
    </message>
</context>
<context>
    <name>MainsDialog</name>
    <message>
        <source>Сеть питания</source>
        <translation>Mains supply</translation>
    </message>
    <message>
        <source>Напряжение питающей сети, В (100...250)</source>
        <translation>Mains voltage, V (100...250)</translation>
    </message>
    <message>
        <source>Частота питающей сети</source>
        <translation>Mains frequency</translation>
    </message>
    <message>
        <source>50 Гц</source>
        <translation>50 Hz</translation>
    </message>
    <message>
        <source>60 Гц</source>
        <translation>60 Hz</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>SimulationWindow</name>
    <message>
        <source>Расчет: Uo=%1 В, Io=%2 А, Kz=%3, Upr=%4 В, %5</source>
        <translation>Design: Uo=%1 V, Io=%2 A, Kz=%3, Upr=%4 V, %5</translation>
    </message>
    <message>
        <source>, сеть %1 В %2 Гц</source>
        <translation>, mains %1 V %2 Hz</translation>
    </message>
    <message>
        <source>Расчет: —</source>
        <translation>Design: —</translation>
    </message>
    <message>
        <source>Расчет изменен: моделирование показывает только полный расчет.</source>
        <translation>The design has changed: the simulation shows only a complete design.</translation>
    </message>
    <message>
        <source>В</source>
        <translation>V</translation>
    </message>
    <message>
        <source>А</source>
        <translation>A</translation>
    </message>
    <message>
        <source>Сеть, В</source>
        <translation>Mains, V</translation>
    </message>
    <message>
        <source>Сеть, А</source>
        <translation>Mains, A</translation>
    </message>
    <message>
        <source>Выходное напряжение</source>
        <translation>Output voltage</translation>
    </message>
    <message>
        <source>Выходное напряжение, В</source>
        <translation>Output voltage, V</translation>
    </message>
    <message>
        <source>Ток вторичной обмотки</source>
        <translation>Secondary current</translation>
    </message>
    <message>
        <source>Ток вторичной обмотки, А</source>
        <translation>Secondary current, A</translation>
    </message>
    <message>
        <source>Ток первичной обмотки</source>
        <translation>Primary current</translation>
    </message>
    <message>
        <source>Ток первичной обмотки, А</source>
        <translation>Primary current, A</translation>
    </message>
    <message>
        <source>Ток диода</source>
        <translation>Diode current</translation>
    </message>
    <message>
        <source>Ток диода, А</source>
        <translation>Diode current, A</translation>
    </message>
    <message>
        <source>Ток конденсатора</source>
        <translation>Capacitor current</translation>
    </message>
    <message>
        <source>Ток конденсатора, А</source>
        <translation>Capacitor current, A</translation>
    </message>
    <message>
        <source>Напряжение сети</source>
        <translation>Mains voltage</translation>
    </message>
    <message>
        <source>Напряжение сети, В</source>
        <translation>Mains voltage, V</translation>
    </message>
    <message>
        <source>Моделирование схемы блока питания</source>
        <translation>Power supply simulation</translation>
    </message>
    <message>
        <source>Расчет</source>
        <translation>Design</translation>
    </message>
    <message>
        <source>Исправленный расчет</source>
        <translation>Corrected design</translation>
    </message>
    <message>
        <source>Включение</source>
        <translation>Switch-on</translation>
    </message>
    <message>
        <source>Величина</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Исправленный</source>
        <translation>Corrected</translation>
    </message>
    <message>
        <source>Изменение</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Элемент</source>
        <translation>Part</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Норма</source>
        <translation>Rating</translation>
    </message>
    <message>
        <source>Запас</source>
        <translation>Margin</translation>
    </message>
    <message>
        <source>Расчет и исправленный расчет</source>
        <translation>Design and corrected design</translation>
    </message>
    <message>
        <source>Выбор элементов</source>
        <translation>Part selection</translation>
    </message>
    <message>
        <source>Сохранить схему SPICE...</source>
        <translation>Save SPICE netlist...</translation>
    </message>
    <message>
        <source>Сохранить схему SPICE расчета...</source>
        <translation>Save the design's SPICE netlist...</translation>
    </message>
    <message>
        <source>График:</source>
        <translation>Chart:</translation>
    </message>
    <message>
        <source>Кривые:</source>
        <translation>Traces:</translation>
    </message>
    <message>
        <source>Идет моделирование...</source>
        <translation>Simulating...</translation>
    </message>
    <message>
        <source>Моделирование закончено.</source>
        <translation>Simulation finished.</translation>
    </message>
    <message>
        <source> Исправленный расчет невозможен: %1.</source>
        <translation> No corrected design: %1.</translation>
    </message>
    <message>
        <source> Исправленный расчет: </source>
        <translation> Corrected design: </translation>
    </message>
    <message>
        <source>Включение при сети +10 % с разряженным конденсатором</source>
        <translation>Switch-on at mains +10 % with the capacitor discharged</translation>
    </message>
    <message>
        <source>Последние периоды сети</source>
        <translation>Last mains cycles</translation>
    </message>
    <message>
        <source>t, мс</source>
        <translation>t, ms</translation>
    </message>
    <message>
        <source>Сохранить схему SPICE расчета</source>
        <translation>Save the design's SPICE netlist</translation>
    </message>
    <message>
        <source>Сохранить схему SPICE</source>
        <translation>Save SPICE netlist</translation>
    </message>
    <message>
        <source>По расчету: </source>
        <translation>By the design: </translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>не менее </source>
        <translation>at least </translation>
    </message>
    <message>
        <source>изменено</source>
        <translation>changed</translation>
    </message>
</context>
<context>
    <name>SweepChart</name>
    <message>
        <source>Масса магнитопровода, г</source>
        <translation>Core weight, g</translation>
    </message>
    <message>
        <source>Масса, г</source>
        <translation>Weight, g</translation>
    </message>
    <message>
        <source>Масса меди, г</source>
        <translation>Copper weight, g</translation>
    </message>
    <message>
        <source>Перегрев, °C</source>
        <translation>Overheating, °C</translation>
    </message>
    <message>
        <source>КПД, %</source>
        <translation>Efficiency, %</translation>
    </message>
    <message>
        <source>Емкость C, мкФ</source>
        <translation>Capacitance C, uF</translation>
    </message>
    <message>
        <source>Емкость, мкФ</source>
        <translation>Capacitance, uF</translation>
    </message>
    <message>
        <source>Напряжение U2, В</source>
        <translation>Voltage U2, V</translation>
    </message>
    <message>
        <source>Напряжение, В</source>
        <translation>Voltage, V</translation>
    </message>
    <message>
        <source>Размер a, мм</source>
        <translation>Size a, mm</translation>
    </message>
    <message>
        <source>Размер, мм</source>
        <translation>Size, mm</translation>
    </message>
    <message>
        <source>Размер b, мм</source>
        <translation>Size b, mm</translation>
    </message>
    <message>
        <source>Витков ws</source>
        <translation>Turns ws</translation>
    </message>
    <message>
        <source>Число витков</source>
        <translation>Turns</translation>
    </message>
    <message>
        <source>Витков ws2</source>
        <translation>Turns ws2</translation>
    </message>
    <message>
        <source>Сечение провода Spr11, мм^2</source>
        <translation>Wire section Spr11, mm^2</translation>
    </message>
    <message>
        <source>Сечение провода, мм^2</source>
        <translation>Wire section, mm^2</translation>
    </message>
    <message>
        <source>Сечение провода Spr22, мм^2</source>
        <translation>Wire section Spr22, mm^2</translation>
    </message>
    <message>
        <source>Диаметр провода dm1, мм</source>
        <translation>Wire diameter dm1, mm</translation>
    </message>
    <message>
        <source>Диаметр провода, мм</source>
        <translation>Wire diameter, mm</translation>
    </message>
    <message>
        <source>Диаметр провода dm2, мм</source>
        <translation>Wire diameter dm2, mm</translation>
    </message>
    <message>
        <source>Масса меди Gm1, г</source>
        <translation>Copper weight Gm1, g</translation>
    </message>
    <message>
        <source>Масса меди Gm2, г</source>
        <translation>Copper weight Gm2, g</translation>
    </message>
    <message>
        <source>Потери в меди Psym, Вт</source>
        <translation>Copper losses Psym, W</translation>
    </message>
    <message>
        <source>Потери, Вт</source>
        <translation>Losses, W</translation>
    </message>
    <message>
        <source>Ошибка расчета Oshtr, %</source>
        <translation>Design error Oshtr, %</translation>
    </message>
    <message>
        <source>Ошибка расчета, %</source>
        <translation>Design error, %</translation>
    </message>
    <message>
        <source>нужны данные</source>
        <translation>needs data</translation>
    </message>
    <message>
        <source>расчет остановлен</source>
        <translation>design stopped</translation>
    </message>
    <message>
        <source>пластинчатый</source>
        <translation>laminated</translation>
    </message>
    <message>
        <source>ленточный</source>
        <translation>tape-wound</translation>
    </message>
    <message>
        <source>сплошные линии: %1 магнитопровод, штриховые: %2</source>
        <translation>solid lines: %1 core, dashed: %2</translation>
    </message>
</context>
<context>
    <name>SweepRowsModel</name>
    <message>
        <source>Uo, В</source>
        <translation>Uo, V</translation>
    </message>
    <message>
        <source>Io, А</source>
        <translation>Io, A</translation>
    </message>
    <message>
        <source>Upr, В</source>
        <translation>Upr, V</translation>
    </message>
    <message>
        <source>Шаг поиска</source>
        <translation>Search step</translation>
    </message>
    <message>
        <source>Магнитопровод</source>
        <translation>Core</translation>
    </message>
    <message>
        <source>Расчет</source>
        <translation>Design</translation>
    </message>
    <message>
        <source>Сообщение</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Марка магнитопровода</source>
        <translation>Core type</translation>
    </message>
    <message>
        <source>a, мм</source>
        <translation>a, mm</translation>
    </message>
    <message>
        <source>b, мм</source>
        <translation>b, mm</translation>
    </message>
    <message>
        <source>Gst, г</source>
        <translation>Gst, g</translation>
    </message>
    <message>
        <source>ws, витка</source>
        <translation>ws, turns</translation>
    </message>
    <message>
        <source>ws2, витка</source>
        <translation>ws2, turns</translation>
    </message>
    <message>
        <source>Spr11, мм^2</source>
        <translation>Spr11, mm^2</translation>
    </message>
    <message>
        <source>Spr22, мм^2</source>
        <translation>Spr22, mm^2</translation>
    </message>
    <message>
        <source>dm1, мм</source>
        <translation>dm1, mm</translation>
    </message>
    <message>
        <source>dm2, мм</source>
        <translation>dm2, mm</translation>
    </message>
    <message>
        <source>Gm1, кг</source>
        <translation>Gm1, kg</translation>
    </message>
    <message>
        <source>Gm2, кг</source>
        <translation>Gm2, kg</translation>
    </message>
    <message>
        <source>Psym, Вт</source>
        <translation>Psym, W</translation>
    </message>
    <message>
        <source>C, мкФ</source>
        <translation>C, uF</translation>
    </message>
    <message>
        <source>U2, В</source>
        <translation>U2, V</translation>
    </message>
    <message>
        <source>полный</source>
        <translation>complete</translation>
    </message>
    <message>
        <source>остановлен</source>
        <translation>stopped</translation>
    </message>
    <message>
        <source>ошибка ввода</source>
        <translation>input error</translation>
    </message>
    <message>
        <source>нужны данные</source>
        <translation>needs data</translation>
    </message>
    <message>
        <source>ошибка системы</source>
        <translation>system error</translation>
    </message>
    <message>
        <source>пластинчатый</source>
        <translation>laminated</translation>
    </message>
    <message>
        <source>ленточный</source>
        <translation>tape-wound</translation>
    </message>
    <message>
        <source>данные магнитопровода: </source>
        <translation>core data: </translation>
    </message>
    <message>
        <source>данные провода первичной обмотки: </source>
        <translation>primary winding wire data: </translation>
    </message>
    <message>
        <source>данные провода вторичной обмотки: </source>
        <translation>secondary winding wire data: </translation>
    </message>
</context>
<context>
    <name>SweepWindow</name>
    <message>
        <source>Выходное напряжение Uo, В</source>
        <translation>Output voltage Uo, V</translation>
    </message>
    <message>
        <source>выходное напряжение Uo</source>
        <translation>output voltage Uo</translation>
    </message>
    <message>
        <source> В</source>
        <translation> V</translation>
    </message>
    <message>
        <source>Ток нагрузки Io, А</source>
        <translation>Load current Io, A</translation>
    </message>
    <message>
        <source>ток нагрузки Io</source>
        <translation>load current Io</translation>
    </message>
    <message>
        <source> А</source>
        <translation> A</translation>
    </message>
    <message>
        <source>Коэффициент пульсаций Kz</source>
        <translation>Ripple factor Kz</translation>
    </message>
    <message>
        <source>коэффициент пульсаций Kz</source>
        <translation>ripple factor Kz</translation>
    </message>
    <message>
        <source>Падение напряжения на диоде Upr, В</source>
        <translation>Diode forward voltage Upr, V</translation>
    </message>
    <message>
        <source>падение напряжения на диоде Upr</source>
        <translation>diode forward voltage Upr</translation>
    </message>
    <message>
        <source>«от»</source>
        <translation>&quot;from&quot;</translation>
    </message>
    <message>
        <source>«до»</source>
        <translation>&quot;to&quot;</translation>
    </message>
    <message>
        <source>«шаг»</source>
        <translation>&quot;step&quot;</translation>
    </message>
    <message>
        <source>Поле %1 пусто.</source>
        <translation>The box %1 is empty.</translation>
    </message>
    <message>
        <source>Не число в поле %1: «%2» (нужно число вида 5 или %3, не более 15 цифр).</source>
        <translation>Not a number in the box %1: &quot;%2&quot; (a number such as 5 or %3 is needed, at most 15 digits).</translation>
    </message>
    <message>
        <source>Больше 18 цифр в дробной части поля %1.</source>
        <translation>More than 18 digits after the decimal separator in the box %1.</translation>
    </message>
    <message>
        <source>Слишком длинные числа при таком числе знаков дробной части: от старшей цифры до последнего знака — не более 18 цифр.</source>
        <translation>The numbers are too long for so many decimal places: at most 18 digits from the first digit to the last decimal place.</translation>
    </message>
    <message>
        <source>Шаг должен быть больше нуля.</source>
        <translation>The step must be greater than zero.</translation>
    </message>
    <message>
        <source>Начало диапазона больше конца.</source>
        <translation>The start of the range is greater than its end.</translation>
    </message>
    <message>
        <source>Слишком много вариантов: %1 (не более %2).</source>
        <translation>Too many designs: %1 (at most %2).</translation>
    </message>
    <message>
        <source>Значение %1 вне пределов: %2 от %3 до %4%5%6.</source>
        <translation>The value %1 is out of the limits: %2 from %3 to %4%5%6.</translation>
    </message>
    <message>
        <source> (без %1)</source>
        <translation> (%1 excluded)</translation>
    </message>
    <message>
        <source>Неверный шаг поиска: «%1».</source>
        <translation>Invalid search step: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Неверный вид магнитопровода: «%1».</source>
        <translation>Invalid core kind: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Неверная частота сети: «%1».</source>
        <translation>Invalid mains frequency: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Неизвестная величина обзора.</source>
        <translation>Unknown swept quantity.</translation>
    </message>
    <message>
        <source>Диапазон задается началом, концом и шагом.</source>
        <translation>A range is given by its start, end and step.</translation>
    </message>
    <message>
        <source>Одна величина задана дважды.</source>
        <translation>A quantity is given twice.</translation>
    </message>
    <message>
        <source>Введите в главном окне %1.</source>
        <translation>Enter the %1 in the main window.</translation>
    </message>
    <message>
        <source>%1 в главном окне — слишком большое число: «%2».</source>
        <translation>%1 in the main window is too large a number: &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>%1 в главном окне — не число: «%2».</source>
        <translation>%1 in the main window is not a number: &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>Вторая величина: </source>
        <translation>Second quantity: </translation>
    </message>
    <message>
        <source>Обзор вариантов</source>
        <translation>Design sweep</translation>
    </message>
    <message>
        <source>и по величине</source>
        <translation>and by</translation>
    </message>
    <message>
        <source>оба вида магнитопровода</source>
        <translation>both core kinds</translation>
    </message>
    <message>
        <source>Расчет</source>
        <translation>Calculate</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Сохранить CSV...</source>
        <translation>Save CSV...</translation>
    </message>
    <message>
        <source>Величины на графике</source>
        <translation>Chart quantities</translation>
    </message>
    <message>
        <source>Величина</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>от</source>
        <translation>from</translation>
    </message>
    <message>
        <source>до</source>
        <translation>to</translation>
    </message>
    <message>
        <source>шаг</source>
        <translation>step</translation>
    </message>
    <message>
        <source>Вторая величина та же, что и первая.</source>
        <translation>The second quantity is the same as the first.</translation>
    </message>
    <message>
        <source>Расчет вариантов: %1</source>
        <translation>Calculating designs: %1</translation>
    </message>
    <message>
        <source>Остановлено: %1 из %2 вариантов</source>
        <translation>Stopped: %1 of %2 designs</translation>
    </message>
    <message>
        <source>Вариантов: %1, из них полных: %2</source>
        <translation>Designs: %1, complete: %2</translation>
    </message>
    <message>
        <source>Сохранить CSV</source>
        <translation>Save CSV</translation>
    </message>
    <message>
        <source>Сохранение таблицы: %1 из %2 вариантов</source>
        <translation>Saving the table: %1 of %2 designs</translation>
    </message>
    <message>
        <source>; таблица сохранена в файл %1</source>
        <translation>; the table is saved to the file %1</translation>
    </message>
    <message>
        <source>; сохранение отменено</source>
        <translation>; saving cancelled</translation>
    </message>
    <message>
        <source>; таблица не сохранена</source>
        <translation>; the table is not saved</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>О программе...</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Версия %1</source>
        <translation>Version %1</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source> В</source>
        <translation> V</translation>
    </message>
    <message>
        <source> Гц</source>
        <translation> Hz</translation>
    </message>
    <message>
        <source>Схема электрическая принципиальная.</source>
        <translation>Circuit diagram</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>Ввод данных магнитопровода.</source>
        <translation>Core data</translation>
    </message>
    <message>
        <source>Произведение сечения стержня на площадь окна SstSok, см^4</source>
        <translation>Leg cross-section times window area SstSok, cm^4</translation>
    </message>
    <message>
        <source>Обозначение магнитопровода</source>
        <translation>Core designation</translation>
    </message>
    <message>
        <source>Размер а, мм</source>
        <translation>Size a, mm</translation>
    </message>
    <message>
        <source>Размер h, мм</source>
        <translation>Size h, mm</translation>
    </message>
    <message>
        <source>Размер с, мм</source>
        <translation>Size c, mm</translation>
    </message>
    <message>
        <source>Размер b, мм</source>
        <translation>Size b, mm</translation>
    </message>
    <message>
        <source>Активная площадь сечения среднего стержня, см^2</source>
        <translation>Effective cross-section of the centre leg, cm^2</translation>
    </message>
    <message>
        <source>Вес магнитопровода, г</source>
        <translation>Core weight, g</translation>
    </message>
</context>
<context>
    <name>TForm3</name>
    <message>
        <source>Ввод данных провода для первичной обмотки.</source>
        <translation>Primary winding wire data</translation>
    </message>
    <message>
        <source>Номинальный диаметр провода по меди, мм</source>
        <translation>Nominal bare copper diameter, mm</translation>
    </message>
    <message>
        <source>Вес 1м медного провода, г</source>
        <translation>Weight of 1 m of copper wire, g</translation>
    </message>
    <message>
        <source>Диаметр провода по изоляции, мм</source>
        <translation>Insulated wire diameter, mm</translation>
    </message>
</context>
<context>
    <name>TForm4</name>
    <message>
        <source>Ввод данных провода для вторичной обмотки.</source>
        <translation>Secondary winding wire data</translation>
    </message>
</context>
<context>
    <name>TSDIAppForm</name>
    <message>
        <source>Программа расчета маломощного блока питания.</source>
        <translation>Low-power supply design program</translation>
    </message>
    <message>
        <source>Выходное напряжения блока питания, В (4...100)</source>
        <translation>Output voltage, V (4...100)</translation>
    </message>
    <message>
        <source>Ток нагрузки, А (0,1...4)</source>
        <translation>Load current, A (0.1...4)</translation>
    </message>
    <message>
        <source>Коэффициент пульсаций напряжения (0,01...0,1)</source>
        <translation>Ripple factor (0.01...0.1)</translation>
    </message>
    <message>
        <source>Падение напряжения на диоде, В (0,5...1,5)</source>
        <translation>Diode forward voltage, V (0.5...1.5)</translation>
    </message>
    <message>
        <source>Поиск магнитопровода</source>
        <translation>Core search</translation>
    </message>
    <message>
        <source>ручной</source>
        <translation>manual</translation>
    </message>
    <message>
        <source>авто</source>
        <translation>automatic</translation>
    </message>
    <message>
        <source>Магнитопровод</source>
        <translation>Core</translation>
    </message>
    <message>
        <source>пластинчатый</source>
        <translation>laminated</translation>
    </message>
    <message>
        <source>ленточный</source>
        <translation>tape-wound</translation>
    </message>
    <message>
        <source>Шаг поиска</source>
        <translation>Search step</translation>
    </message>
    <message>
        <source>Поиск провода</source>
        <translation>Wire search</translation>
    </message>
    <message>
        <source>Данные для сборки блока питания:</source>
        <translation>Build data of the power supply:</translation>
    </message>
    <message>
        <source>Расчет</source>
        <translation>Calculate</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Печать</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Новый</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Сохранить как...</source>
        <translation>Save As...</translation>
    </message>
    <message>
        <source>О программе...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>Схема электрическая принципиальная</source>
        <translation>Circuit diagram</translation>
    </message>
    <message>
        <source>Моделирование</source>
        <translation>Simulation</translation>
    </message>
    <message>
        <source>Обзор вариантов...</source>
        <translation>Design sweep...</translation>
    </message>
    <message>
        <source>&amp;Сеть питания...</source>
        <translation>&amp;Mains supply...</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>&amp;Анализ</source>
        <translation>&amp;Analysis</translation>
    </message>
    <message>
        <source>&amp;Параметры</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Язык</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Знаки, которых нет в кодовой странице Windows-1251, записаны в файл как &quot;?&quot;.</source>
        <translation>Characters that are not in the Windows-1251 code page were written to the file as &quot;?&quot;.</translation>
    </message>
    <message>
        <source>Открыть проект...</source>
        <translation>Open Project...</translation>
    </message>
    <message>
        <source>Сохранить проект...</source>
        <translation>Save Project...</translation>
    </message>
    <message>
        <source>Последние проекты</source>
        <translation>Recent Projects</translation>
    </message>
    <message>
        <source>Очистить список</source>
        <translation>Clear List</translation>
    </message>
    <message>
        <source>Файла проекта &quot;%1&quot; больше нет; он убран из списка последних проектов.</source>
        <translation>The project file &quot;%1&quot; no longer exists; it has been removed from the recent projects.</translation>
    </message>
    <message>
        <source>Сохранить изменения проекта?</source>
        <translation>Save the changes to the project?</translation>
    </message>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
