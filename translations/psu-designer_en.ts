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
