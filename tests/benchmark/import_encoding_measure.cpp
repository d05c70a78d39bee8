// The import's encoding check, measured both ways on the lines it judges by the words of their
// UTF-8 reading (those valid in both encodings with characters of two bytes at most):
//
// - Shift-JIS that must be taken: every CP932 double-byte character after a half-width kana
//   (kana and character), and with a kana after it too, and a million random reading lines of
//   half-width kana with full-width blanks, Ａ to Ｚ, ０ to ９ and 様殿ー・（）, one to three
//   fields of one to ten characters. None may be judged UTF-8; the few asked about are counted.
// - UTF-8 that must never be stored unasked: lines of common given and family names of many
//   European languages ("Given Family,phone,mail", "Family,Given", both in capitals). None
//   beyond ASCII may be judged Shift-JIS or taken as telling nothing; those asked about are
//   counted.
//
// Run: build/tests/import_encoding_measure [random lines] [seed]
// or: build/tests/import_encoding_measure /path/of/a/file (times the check of that file)

#include "base/ansi_string.h"
#include "base/cp932_codec.h"
#include "exchange/import/import_encoding.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// How the lines of one kind were judged.
struct Tally {
    long long lines = 0;
    long long asciiOnly = 0;   // the same in both encodings, judged by no word
    long long formingBoth = 0; // valid UTF-8 with a byte beyond ASCII, and whole CP932
    std::array<long long, 5> judged{};
    std::vector<std::string> samples[5];

    void take(const std::string& line) {
        ++lines;
        if (isAsciiOnly(line)) {
            ++asciiOnly;
            return;
        }
        const ImportLineEncoding encoding = JudgeImportLine(line);
        const auto index = static_cast<std::size_t>(encoding);
        ++judged[index];
        if (samples[index].size() < 6)
            samples[index].push_back(line);
        if (QByteArrayView(line).isValidUtf8() &&
            !wideFromAnsiBytes(line).contains(QChar::ReplacementCharacter))
            ++formingBoth;
    }
    long long of(ImportLineEncoding encoding) const {
        return judged[static_cast<std::size_t>(encoding)];
    }
    static bool isAsciiOnly(const std::string& line) {
        for (const char c : line)
            if (static_cast<unsigned char>(c) >= 0x80)
                return false;
        return true;
    }
};

const char* const EncodingNames[] = {"either", "Shift-JIS", "UTF-8", "doubtful", "neither"};

void print(const char* title, const Tally& tally, bool showCp932) {
    std::printf("%s: %lld lines, %lld of ASCII only, %lld valid in both encodings with more; "
                "judged UTF-8 %lld, doubtful %lld, telling nothing %lld, Shift-JIS %lld, neither "
                "%lld\n",
                title, tally.lines, tally.asciiOnly, tally.formingBoth,
                tally.of(ImportLineEncoding::Utf8), tally.of(ImportLineEncoding::Doubtful),
                tally.of(ImportLineEncoding::Either), tally.of(ImportLineEncoding::ShiftJis),
                tally.of(ImportLineEncoding::Neither));
    for (const ImportLineEncoding shown :
         {ImportLineEncoding::Utf8, ImportLineEncoding::Doubtful, ImportLineEncoding::Either}) {
        const auto& samples = tally.samples[static_cast<std::size_t>(shown)];
        if (samples.empty())
            continue;
        std::printf("    %s, e.g.:", EncodingNames[static_cast<std::size_t>(shown)]);
        for (const std::string& line : samples)
            std::printf(" [%s]",
                        (showCp932 ? wideFromAnsiBytes(line) : QString::fromStdString(line))
                            .toUtf8()
                            .constData());
        std::printf("\n");
    }
}

// Every double-byte character code page 932 maps.
std::vector<std::string> cp932DoubleByteCharacters() {
    std::vector<std::string> characters;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!isCp932LeadByte(static_cast<unsigned char>(lead)))
            continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F)
                continue;
            const std::string character{static_cast<char>(lead), static_cast<char>(trail)};
            const QString wide = wideFromAnsiBytes(character);
            if (wide.size() == 1 && wide != QChar::ReplacementCharacter)
                characters.push_back(character);
        }
    }
    return characters;
}

std::vector<std::string> halfWidthKana() {
    std::vector<std::string> kana;
    for (int byte = 0xA1; byte <= 0xDF; ++byte)
        kana.emplace_back(1, static_cast<char>(byte));
    return kana;
}

void measureKanaWithEveryCharacter() {
    const std::vector<std::string> characters = cp932DoubleByteCharacters();
    const std::vector<std::string> kana = halfWidthKana();
    Tally pairs;
    Tally triples;
    for (const std::string& first : kana) {
        for (const std::string& character : characters) {
            pairs.take(first + character);
            for (const std::string& last : kana)
                triples.take(first + character + last);
        }
    }
    std::printf("%zu double-byte characters, %zu half-width kana\n", characters.size(),
                kana.size());
    print("kana + character", pairs, true);
    print("kana + character + kana", triples, true);
}

void measureRandomReadings(long long count, unsigned seed) {
    const std::vector<std::string> kana = halfWidthKana();
    std::vector<std::string> fullWidth;
    QString others = QStringLiteral("　様殿ー・（）");
    for (char16_t c = u'Ａ'; c <= u'Ｚ'; ++c)
        others += QChar(c);
    for (char16_t c = u'０'; c <= u'９'; ++c)
        others += QChar(c);
    for (const QChar c : others)
        fullWidth.push_back(toAnsi(QString(c)).bytes());
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> fieldCount(1, 3);
    std::uniform_int_distribution<int> fieldLength(1, 10);
    std::uniform_real_distribution<double> pick(0, 1);
    std::uniform_int_distribution<std::size_t> kanaIndex(0, kana.size() - 1);
    std::uniform_int_distribution<std::size_t> fullWidthIndex(0, fullWidth.size() - 1);
    Tally tally;
    for (long long n = 0; n < count; ++n) {
        std::string line;
        const int fields = fieldCount(random);
        for (int f = 0; f < fields; ++f) {
            if (f > 0)
                line += ',';
            const int length = fieldLength(random);
            for (int c = 0; c < length; ++c)
                line += pick(random) < 0.75 ? kana[kanaIndex(random)]
                                            : fullWidth[fullWidthIndex(random)];
        }
        tally.take(line);
    }
    print("random reading lines", tally, true);
}

struct NameList {
    const char* language;
    const char* givenNames;
    const char* familyNames;
};

const NameList NameLists[] = {
    {"French",
     "Émile Hélène François Jérôme Chloé Zoé Léa Noël Anaïs Cécile Gaël Maëlle Loïc Agnès Inès "
     "Benoît Stéphane Rémi Théo Élodie Jean Marie Pierre Aurélie Frédéric",
     "Lefèvre Bézier Côté Gagné Bérubé Lévesque Pelletier Gauthier Ménard Brûlé Hébert Thériault "
     "Rivière Delacroix Boucher Durand Lemaître Moreau Féron Dupré Garçon Périer Mercier Séguin "
     "Bélanger"},
    {"Spanish",
     "José María Jesús Ángel Andrés Raúl Sofía Lucía Inés Martín Adrián Joaquín Begoña Iñaki Nuria "
     "Rubén Óscar Álvaro Verónica Ramón Germán Héctor Mónica Ana Íñigo",
     "García Fernández González Rodríguez López Martínez Sánchez Pérez Gómez Díaz Muñoz Jiménez "
     "Hernández Álvarez Ibáñez Núñez Peña Ortiz Castaño Cortés Gutiérrez Vázquez Domínguez Rubio "
     "Méndez"},
    {"Portuguese",
     "João José António Conceição Luís Inês Sebastião Gonçalo Simão Estêvão Lúcia Mónica Cátia "
     "Vânia Tânia Ângela Márcio Flávio Fábio Jéssica Bárbara Débora Cláudia Sérgio Vítor",
     "Gonçalves Magalhães Guimarães Conceição Simões Sá Brandão Assunção Loureiro Araújo Fonseca "
     "Antunes Falcão Gusmão Romão Leitão Pimentel Monção Caldeira Mourão Sampaio Ribeiro Galvão "
     "Conceição Peixoto"},
    {"German",
     "Jürgen Jörg Björn Sören Günter Käthe Jürgen Bärbel Jörn Lüder Mareike Ülrike Uwe Klaus Heinz "
     "Rüdiger Dörte Götz Hannelore Tobias Maximilian Lukas Jonas Ursula Grete",
     "Müller Schröder Schäfer Krüger Köhler Böhm Jäger Günther Möller Fröhlich Straßer Weiß Groß "
     "Meißner Hölzl Lößl Schütz Bäcker Kühn Wörner Büchner Fuß Voß Strauß Nußbaum"},
    {"Czech",
     "Jiří Tomáš Lukáš Václav Zdeněk Michaela Tereza Kateřina Lucie Věra Radek Ondřej Jaroslav "
     "Dušan Kryštof Šárka Zuzana Božena Vojtěch Přemysl Bořek Jitka Antonín Luboš Miloš",
     "Dvořák Novák Svoboda Novotný Černý Procházka Kučera Veselý Horák Němec Pokorný Marek "
     "Pospíšil Hájek Jelínek Král Růžička Beneš Fiala Sedláček Doležal Zeman Kolář Navrátil "
     "Čermák"},
    {"Polish",
     "Łukasz Michał Paweł Wojciech Małgorzata Elżbieta Grażyna Bożena Jadwiga Mirosław Stanisław "
     "Zdzisław Przemysław Agnieszka Krzysztof Bartłomiej Katarzyna Ewelina Jarosław Joanna "
     "Magdalena Wiesław Mikołaj Zofia Dorota",
     "Nowak Kowalski Wiśniewski Wójcik Kowalczyk Kamiński Lewandowski Zieliński Szymański Woźniak "
     "Dąbrowski Kozłowski Jankowski Mazur Wojciechowski Kwiatkowski Krawczyk Kaczmarek Piotrowski "
     "Grabowski Zając Pawłowski Michalski Król Wieczorek"},
    {"Hungarian",
     "László István József Zoltán Sándor Gábor Ferenc Attila Péter Tibor Zsolt Éva Mária Erzsébet "
     "Katalin Ilona Anikó Zsuzsanna Júlia Ildikó Tünde Gyöngyi Mónika Márta Ágnes",
     "Nagy Kovács Tóth Szabó Horváth Varga Kiss Molnár Németh Farkas Balogh Papp Takács Juhász "
     "Lakatos Mészáros Oláh Simon Rácz Fekete Szilágyi Török Fehér Balázs Gál"},
    {"Turkish",
     "Ayşe Fatma Emine Hatice Zeynep Şükrü Mehmet Mustafa Ahmet Hüseyin Hasan İbrahim İsmail Ümit "
     "Yağmur Gülşen Özlem Çiğdem Şebnem Ömer Gökhan Tuğba Büşra Görkem Barış",
     "Yılmaz Kaya Demir Şahin Çelik Yıldız Yıldırım Öztürk Aydın Özdemir Arslan Doğan Kılıç Aslan "
     "Çetin Kara Koç Kurt Özkan Şimşek Polat Özcan Korkmaz Çakır Erdoğan"},
    {"Scandinavian",
     "Åsa Björn Göran Sören Jörgen Øystein Bjørn Ørjan Kåre Håkan Åke Märta Sigrún Þórunn Guðrún "
     "Jón Sólveig Ragnhild Ingrid Astrid Liv Siv Dagný Rúnar Eiríkur",
     "Åberg Ångström Bjørnstad Sørensen Jørgensen Møller Østergaard Ødegård Lindström Söderberg "
     "Åkesson Nyström Sjöberg Hägglund Strömberg Løvås Dæhlie Hæstad Guðmundsdóttir Þórsson "
     "Jónsdóttir Björnsson Sigurðsson Ólafsson Håland"},
    {"Greek",
     "Γιώργος Δημήτρης Κωνσταντίνος Γιάννης Νίκος Παναγιώτης Βασίλης Χρήστος Αθανάσιος Μιχάλης "
     "Μαρία Ελένη Αικατερίνη Βασιλική Σοφία Αγγελική Γεωργία Δέσποινα Ευαγγελία Ιωάννα Ευτυχία "
     "Φωτεινή Θεοδώρα Στέλιος Σταύρος",
     "Παπαδόπουλος Παπαδοπούλου Βλάχος Αγγελόπουλος Νικολάου Γεωργίου Παπαγεωργίου Οικονόμου "
     "Παπανικολάου Μακρής Καραγιάννης Βασιλείου Δημητρίου Ιωάννου Κωνσταντίνου Αντωνίου "
     "Χριστοδούλου Μαυρίδης Πετρίδης Ζαχαρίου Λαμπράκης Σταματόπουλος Κυριακίδης Αλεξίου "
     "Θεοδωρόπουλος"},
    {"Russian",
     "Александр Дмитрий Сергей Андрей Алексей Михаил Иван Николай Владимир Юрий Елена Ольга "
     "Наталья Татьяна Ирина Светлана Анна Екатерина Юлия Мария Ксения Фёдор Пётр Артём Ян",
     "Иванов Смирнов Кузнецов Попов Васильев Петров Соколов Михайлов Новиков Фёдоров Морозов "
     "Волков Алексеев Лебедев Семёнов Егоров Павлов Козлов Степанов Николаев Орлов Андреев Макаров "
     "Никитин Захаров"},
    {"Ukrainian",
     "Олександр Андрій Сергій Юрій Дмитро Тарас Богдан Василь Ігор Олег Олена Ірина Наталія Оксана "
     "Тетяна Юлія Людмила Ганна Галина Катерина Ївга Марія Віталій Євген Ярослава",
     "Шевченко Коваленко Бондаренко Ткаченко Кравченко Олійник Шевчук Коваль Поліщук Бойко Ткачук "
     "Мельник Савченко Руденко Мороз Петренко Лисенко Марченко Клименко Гнатюк Павленко Кузьменко "
     "Ярошенко Їжак Ґалаґан"},
    {"Romanian",
     "Ștefan Mihai Andrei Ionuț Cristian Răzvan Bogdan Florin Alexandru Marius Ioana Maria Elena "
     "Andreea Mădălina Cătălina Alina Roxana Bianca Raluca Oana Irina Simona Gheorghe Dănuț",
     "Popescu Ionescu Popa Pop Nistor Dumitrescu Stoica Stan Gheorghiu Rusu Munteanu Matei "
     "Constantin Șerban Mărginean Țurcanu Răducanu Bălan Cozma Tănase Dobre Lăzărescu Ștefănescu "
     "Neagu Păun"},
    {"Italian",
     "Niccolò Nicolò Mattia Lorenzo Andrea Alessandro Francesco Leonardo Riccardo Tommaso Giulia "
     "Sofia Aurora Alice Ginevra Emma Giorgia Beatrice Chiara Martina Gioele Jacopo Raffaele Noè "
     "Ilaria",
     "Rossi Russo Ferrari Esposito Bianchi Romano Colombo Ricci Marino Greco Bruno Gallo Conti "
     "Costa Giordano Mancini Rizzo Lombardi Moretti Barbieri Fontana Santoro Mariani Rinaldi "
     "Caruso"},
    {"Croatian",
     "Ivan Luka Marko Petar Josip Matej Tomislav Željko Dražen Dubravka Ivana Ana Marija Petra "
     "Katarina Mateja Nikolina Mirjana Snježana Đurđica Vesna Goran Zoran Dražen Nenad",
     "Horvat Kovačević Babić Marić Jurić Novak Kovačić Knežević Vuković Marković Petrović Matić "
     "Tomić Pavlović Kovač Božić Blažević Grgić Pavić Radić Perić Šarić Lovrić Vidović Perković"},
};

void measureNameLists() {
    Tally all;
    for (const NameList& list : NameLists) {
        Tally tally;
        const QStringList given = QString::fromUtf8(list.givenNames).split(u' ');
        const QStringList family = QString::fromUtf8(list.familyNames).split(u' ');
        for (const QString& g : given) {
            for (const QString& f : family) {
                for (const QString& line :
                     {g + u' ' + f + QStringLiteral(",090-1234-5678,mail@example.com"),
                      f + u',' + g, (g + u' ' + f).toUpper() + QStringLiteral(",03")}) {
                    tally.take(line.toStdString());
                    all.take(line.toStdString());
                }
            }
        }
        print(list.language, tally, false);
    }
    print("all name lists", all, false);
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && QString::fromLocal8Bit(argv[1]).contains(u'/')) {
        for (int i = 0; i < 5; ++i) {
            const auto start = std::chrono::steady_clock::now();
            JudgeImportEncoding(QString::fromLocal8Bit(argv[1]));
            std::printf("%.1f ms\n", std::chrono::duration<double, std::milli>(
                                         std::chrono::steady_clock::now() - start)
                                         .count());
        }
        return 0;
    }
    const long long randomLines = argc > 1 ? std::atoll(argv[1]) : 1000000;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atol(argv[2])) : 1;
    const auto start = std::chrono::steady_clock::now();
    measureKanaWithEveryCharacter();
    measureRandomReadings(randomLines, seed);
    measureNameLists();
    std::printf("%.1f s\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return 0;
}
