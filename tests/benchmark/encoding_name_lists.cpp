/*
 * Builds the name lines of many languages and scripts that the encoding benchmark feeds through
 * its check. A table gives each language its onset, nucleus and coda letters, and may give common
 * given and family names. From these, words are made syllable by syllable or common names are
 * paired. Each name then spreads into the forms contact files hold: reordered, in capitals, in
 * small letters, split, initialled, decomposed, or with look-alike letters. Only forms showing a
 * character beyond ASCII are kept. Vietnamese is added three more times under other titles, each
 * tied to a way of writing its tone marks, and that table is built once and shared by the public
 * functions.
 */
#include "tests/benchmark/encoding_name_lists.h"

#include <QChar>
#include <QStringList>
#include <algorithm>
#include <array>

namespace {

// Vietnamese, as written, and in the forms other systems give it: without its tone marks, with
// the tone marks as combining characters after the letters that carry the other marks (as code
// page 1258 writes it), and fully decomposed.
constexpr const char* VietnameseOnsets = "b c ch d đ g gi h k kh l m n ng nh ph qu r s t th tr v x";
// Kept as a named constant because formedLanguages finds the Vietnamese entry by this very
// constant when it adds the three other forms.
constexpr const char* VietnameseNuclei =
    "a à á ả ã ạ ă ằ ắ ẳ ẵ ặ â ầ ấ ẩ ẫ ậ e è é ẻ ẽ ẹ ê ề ế ể ễ ệ i ì í ỉ ĩ ị o ò ó ỏ õ ọ ô ồ "
    "ố ổ ỗ ộ ơ ờ ớ ở ỡ ợ u ù ú ủ ũ ụ ư ừ ứ ử ữ ự y ỳ ý ỷ ỹ ỵ ươ ườ ướ ưở ưỡ ượ uô uồ uố iê iề "
    "iế ai ái oi ói ay ào";
constexpr const char* VietnameseCodas = "c ch m n ng nh p t";
// commonNames keeps only the names that still show a letter beyond ASCII in the form asked and in
// capitals, so the lists used shrink in the form without tone marks.
constexpr const char* VietnameseGiven =
    "Phương Thư Quang Vũ Hương Linh Anh Minh Đức Thảo Trang Hùng Dũng Tuấn Hải Hà Lan Ngọc "
    "Thủy Tâm Thành Nam Long Huy Khánh Văn Thị Hữu Thanh";
constexpr const char* VietnameseFamily =
    "Nguyễn Trần Lê Phạm Hoàng Huỳnh Phan Vũ Võ Đặng Bùi Đỗ Hồ Ngô Dương Lý Trương Lưu Đinh "
    "Đào Cao Mai Tạ";

// Selects how vietnameseForm rewrites a word; only the three extra Vietnamese entries of
// formedLanguages get a form other than AsWritten.
enum class VietnameseForm { AsWritten, ToneMarksDropped, ToneMarksCombining, Decomposed };

// Each entry gives a title, then space-separated lists of onsets, nuclei and codas, and may give
// common given and family names and trailing numbers that madeWord and madeName read. An empty
// list gives no pieces, so a language without codas makes open syllables only. A language without
// common names gets only made names from RandomName and no common pairs from NameLines.
const NameLanguage Languages[] = {
    {"French", "b c d f g j l m n p r s t v ch qu gu br tr pl cl fr gr",
     "a e i o u é è ê ë à â î ï ô û ù ü ÿ œ æ ou ai au eu oi", "n r s l x t c",
     "Émile Hélène François Jérôme Chloé Zoé Léa Noël Anaïs Cécile Gaël Maëlle Loïc Agnès Inès "
     "Benoît Stéphane Rémi Théo Élodie Aurélie Frédéric",
     "Lefèvre Bézier Côté Gagné Bérubé Lévesque Ménard Brûlé Hébert Thériault Rivière Lemaître "
     "Féron Dupré Garçon Périer Séguin Bélanger"},
    {"Spanish", "b c d f g j l m n ñ p r s t v z ch ll rr br tr", "a e i o u á é í ó ú ü",
     "n r s l z d",
     "José María Jesús Ángel Andrés Raúl Sofía Lucía Inés Martín Adrián Joaquín Begoña Iñaki "
     "Rubén Óscar Álvaro Verónica Ramón Germán Héctor Mónica Íñigo",
     "García Fernández González Rodríguez López Martínez Sánchez Pérez Gómez Díaz Muñoz Jiménez "
     "Hernández Álvarez Ibáñez Núñez Peña Castaño Cortés Gutiérrez Vázquez Domínguez Méndez"},
    {"Portuguese", "b c ç d f g j l m n p r s t v x ch lh nh", "a e i o u á â ã à é ê í ó ô õ ú",
     "s r l m",
     "João José António Conceição Luís Inês Sebastião Gonçalo Simão Estêvão Lúcia Mónica Cátia "
     "Vânia Tânia Ângela Márcio Flávio Fábio Jéssica Bárbara Débora Cláudia Sérgio Vítor",
     "Gonçalves Magalhães Guimarães Conceição Simões Sá Brandão Assunção Araújo Falcão Gusmão "
     "Romão Leitão Monção Mourão Galvão"},
    {"German", "b d f g h k l m n p r s t w z sch st br gr kr tr", "a e i o u ä ö ü au ei eu äu",
     "n r l m s t ß ck tz ch",
     "Jürgen Jörg Björn Sören Günter Käthe Bärbel Jörn Lüder Rüdiger Dörte Götz",
     "Müller Schröder Schäfer Krüger Köhler Böhm Jäger Günther Möller Fröhlich Straßer Weiß Groß "
     "Meißner Hölzl Lößl Schütz Bäcker Kühn Wörner Büchner Fuß Voß Strauß Nußbaum Großmann"},
    {"Czech", "b c č d ď f h ch j k l m n ň p r ř s š t ť v z ž", "a á e é ě i í o ó u ú ů y ý",
     "k l n s t",
     "Jiří Tomáš Lukáš Václav Zdeněk Tereza Kateřina Věra Ondřej Dušan Kryštof Šárka Božena "
     "Vojtěch Přemysl Bořek Antonín Luboš Miloš",
     "Dvořák Novák Novotný Černý Procházka Kučera Veselý Horák Němec Pokorný Pospíšil Hájek "
     "Jelínek Král Růžička Beneš Sedláček Doležal Kolář Navrátil Čermák"},
    {"Slovak", "b c č d ď dz dž f h ch j k l ľ ĺ m n ň p r ŕ s š t ť v z ž",
     "a á ä e é i í o ó ô u ú y ý ia ie iu", "k l n s"},
    {"Polish", "b c ć d f g h j k l ł m n ń p r s ś t w z ź ż cz sz rz dz", "a ą e ę i o ó u y",
     "k ł n ń s ć",
     "Łukasz Michał Paweł Małgorzata Elżbieta Grażyna Bożena Mirosław Stanisław Zdzisław "
     "Przemysław Bartłomiej Jarosław Wiesław Mikołaj",
     "Wiśniewski Wójcik Kamiński Zieliński Szymański Woźniak Dąbrowski Kozłowski Zając "
     "Pawłowski Król"},
    {"Hungarian", "b c cs d f g gy h j k l ly m n ny p r s sz t ty v z zs",
     "a á e é i í o ó ö ő u ú ü ű", "k l n r s t",
     "László István József Zoltán Sándor Gábor Péter Éva Mária Erzsébet Katalin Anikó "
     "Zsuzsanna Júlia Ildikó Tünde Gyöngyi Mónika Márta Ágnes",
     "Kovács Tóth Szabó Horváth Molnár Németh Takács Juhász Mészáros Oláh Rácz Szilágyi Török "
     "Fehér Balázs Gál"},
    {"Turkish", "b c ç d f g ğ h j k l m n p r s ş t v y z", "a e ı i o ö u ü", "k l n r ş t",
     "Ayşe Şükrü Hüseyin İbrahim İsmail Ümit Yağmur Gülşen Özlem Çiğdem Şebnem Ömer Gökhan "
     "Tuğba Büşra Görkem Barış",
     "Yılmaz Şahin Çelik Yıldız Yıldırım Öztürk Aydın Özdemir Doğan Kılıç Çetin Koç Özkan "
     "Şimşek Özcan Çakır Erdoğan"},
    {"Azerbaijani", "b c ç d f g ğ h x j k l m n p q r s ş t v y z", "a ə e ı i o ö u ü",
     "l m n r t",
     "Əli Həsən Məmməd Hüseyn Rəşad Elşən Aygün Günel Nərgiz Fərid Səbinə Şəhla Ülviyyə Vüqar "
     "Cəmilə İlham Aynur Tural",
     "Əliyev Həsənov Məmmədov Quliyev Hüseynov Rzayev Cəfərov Əhmədov İsmayılov Məlikov Şükürov "
     "Bağırov Kərimova"},
    {"Uzbek", "b ch d f g gʻ h j k l m n p q r s sh t v x y z oʻ", "a e i o u oʻ", "l m n r sh t",
     "Oʻgʻiloy Gʻulom Oʻktam Shoʻxrat Gʻayrat Oʻlmas Moʻmin Toʻlqin Noʻmon Sarvinoʻz Maʼmura",
     "Toʻxtayev Yoʻldoshev Gʻaniyev Qoʻchqorov Joʻrayev Roʻziyev Boʻriyev Xoʻjayev Poʻlatov"},
    {"Vietnamese", VietnameseOnsets, VietnameseNuclei, VietnameseCodas, VietnameseGiven,
     VietnameseFamily, 3, 1, 1},
    {"Romanian", "b c d f g h j l m n p r s ș t ț v z ch gh", "a ă â e i î o u ea oa ia",
     "n r s ș l", "Ștefan Ionuț Răzvan Mădălina Cătălina Dănuț Bogdănel Mărioara",
     "Șerban Mărginean Țurcanu Răducanu Bălan Tănase Lăzărescu Ștefănescu Păun Pădureanu"},
    {"Croatian", "b c č ć d dž đ f g h j k l lj m n nj p r s š t v z ž", "a e i o u", "k n ć č",
     "Željko Dražen Snježana Đurđica Mislav Božidar",
     "Kovačević Babić Marić Jurić Kovačić "
     "Knežević Vuković Marković Božić Šarić"},
    {"Slovenian", "b c č d f g h j k l m n p r s š t v z ž", "a e i o u", "k n č š ž"},
    {"Lithuanian", "b c č d f g h j k l m n p r s š t v z ž", "a ą e ę ė i į y o u ų ū ie uo",
     "s š n r", "Jonas Ieva Žydrūnė Gintarė Šarūnas Mindaugas Rūta Vytautas Aušra",
     "Kazlauskas Jankauskas Petrauskas Stankevičius Vasiliauskas Žukauskas Butkus Paulauskas "
     "Urbonas Kavaliauskas"},
    {"Latvian", "b c č d f g ģ h j k ķ l ļ m n ņ p r s š t v z ž", "a ā e ē i ī o u ū", "s š n r",
     "Jānis Andris Mārtiņš Pēteris Līga Ilze Dace Kristīne Māris",
     "Bērziņš Kalniņš Ozoliņš "
     "Jansons Liepiņš Krūmiņš "
     "Pētersons Vītols Zariņš"},
    {"Estonian", "h j k l m n p r s š t v z ž", "a e i o u õ ä ö ü", "k l n s t",
     "Jüri Tõnu Märt Tõnis Ülle Küllike Märten",
     "Tamm Saar Sepp Mägi Kõiv Rebane Ilves Pärn "
     "Kütt Lõhmus Põder Järv"},
    {"Finnish", "h j k l m n p r s t v", "a e i o u y ä ö aa ää öö", "n s t l",
     "Jyrki Päivi Seppo Tuomas Jääskeläinen Hämäläinen Mäkinen Mäkelä Järvinen Lähteenmäki",
     "Mäkinen Hämäläinen Järvinen Mäkelä Jääskeläinen Lähteenmäki Kähkönen Pääkkönen"},
    {"Swedish", "b d f g h j k l m n p r s t v sj sk st", "a e i o u y å ä ö", "n r s l g",
     "Åsa Björn Göran Sören Jörgen Kåre Håkan Åke Märta",
     "Åberg Ångström Lindström Söderberg Åkesson Nyström Sjöberg Hägglund Strömberg Håland"},
    {"Norwegian and Danish", "b d f g h j k l m n p r s t v", "a e i o u y æ ø å", "n r s l d",
     "Øystein Bjørn Ørjan Kåre Søren Jørgen Ragnhild Bodil Sølvi",
     "Bjørnstad Sørensen Jørgensen Møller Østergaard Ødegård Løvås Dæhlie Hæstad Kjærgaard"},
    {"Icelandic", "b d ð f g h j k l m n p r s t v þ", "a á e é i í o ó u ú y ý æ ö au ei",
     "r ð n s l", "Sigrún Þórunn Guðrún Jón Sólveig Dagný Rúnar Eiríkur Þórdís Ásgeir",
     "Guðmundsdóttir Þórsson Jónsdóttir Björnsson Sigurðsson Ólafsson Þorsteinsdóttir "
     "Hálfdánarson"},
    {"Faroese", "b d f g h j k l m n p r s t v", "a á e i í o ó u ú y ý æ ø", "n r ð l",
     "Mikkjal Rókur Sjúrður Ása Súsanna", "Jóansson Dánjalsson Jákupsstovu Høgnesen"},
    {"Italian", "b c d f g l m n p r s t v z ch gh gl gn sc", "a e i o u à è é ì ò ù", "n r l",
     "Niccolò Nicolò Noè Mattìa Gioè", "Cantù Nicolò Forlì Sant'Agà Pellegrinò"},
    {"Catalan", "b c ç d f g j l l·l m n ny p r s t v x", "a e i o u à è é í ï ò ó ú ü",
     "n r s l t",
     "Jordi Núria Mercè Martí Ramon Pere Josep Lluís Agustí Sílvia Berenguer Montserrat Coloma",
     "Puigdemont Vilaró Ferrà Sabaté Solé Pujolà Martí Roselló Pallàs Mir Cortès"},
    {"Welsh", "b c ch d dd f ff g h ll m n p ph r rh s t th", "a e i o u w y â ê î ô û ŵ ŷ",
     "n r l dd th"},
    {"Irish", "b c d f g l m n p r s t bh ch dh gh mh", "a e i o u á é í ó ú ao ea ia", "n r l",
     "Seán Siobhán Pádraig Máire Niamh Eoin Caoimhín Ríona Áine Órla",
     "Ó Briain Ó Súilleabháin Mac Cárthaigh Ó Dónaill Breathnach Ó Néill"},
    {"Maltese", "b ċ d f ġ g għ h ħ j k l m n p q r s t v w x ż z", "a e i o u ie à è ì ò ù",
     "n r l ż ħ"},
    {"Albanian", "b c ç d dh f g gj h j k l ll m n nj p q r rr s sh t th v x xh z zh",
     "a e ë i o u y", "n r l t sh"},
    {"Esperanto", "b c ĉ d f g ĝ h ĥ j ĵ k l m n p r s ŝ t v z", "a e i o u aŭ eŭ", "n s l r"},
    {"Kurdish", "b c ç d f g h j k l m n p q r s ş t v w x z", "a e ê i î o u û", "n r z ş"},
    {"Turkmen", "b ç d g h j ž k l m n ň p r s ş t w ý z", "a ä e i o ö u ü y", "n ň r l"},
    {"Crimean Tatar", "b c ç d f g ğ h j k l m n ñ p q r s ş t v y z", "a â e ı i o ö u ü",
     "n ñ r l"},
    {"Northern Sami", "b c č d đ f g h j k l m n ŋ p r s š t ŧ v z ž", "a á e i o u", "n s t"},
    {"Hawaiian", "h k l m n p w ʻ", "a e i o u ā ē ī ō ū", "", "", "", 2, 2, 4},
    {"Maori", "h k m n p r t w ng wh", "a e i o u ā ē ī ō ū", "", "", "", 2, 2, 3},
    {"Pinyin", "b p m f d t n l g k h j q x zh ch sh r z c s",
     "ā á ǎ à ē é ě è ī í ǐ ì ō ó ǒ ò ū ú ǔ ù ǖ ǘ ǚ ǜ āi ǎo iǎ uò", "n ng", "", "", 2, 1, 2},
    {"Hausa", "b ɓ c d ɗ f g h j k ƙ l m n r s t w y ƴ z sh ts", "a e i o u aa ii uu", "n r m",
     "Ɗanjuma Ɗahiru Ɓalarabe Ƙasimu Ɗanladi Ɗanazumi", "Ɗangote Ɓata Ƙauran Ɗanbaba Ɓello"},
    {"Akan", "b d f g h k m n p r s t w y ky gy hw kw tw dw nk", "a e ɛ i o ɔ u", "n m",
     "Kɔfi Ɛsi Ɔkyeame Akɔsua Kwadwɔ Ɛfua Yɔfi", "Mɛnsa Ɔwusu Asantɛ Bɔatɛng Ɔpɔku Dɔnkɔr"},
    {"Ewe", "b d ɖ f ƒ g ɣ h k l m n ŋ p s t v ʋ w x y z gb kp ny ts dz", "a e ɛ i o ɔ u", "",
     "Ɖɔdzi Kɔmla Ɛdem Yawɔ Kɔku Ɛlikplim", "Agbɛnɔ Ɖogbe Aƒetɔ Kɔdzo Amɛdzi"},
    {"Yoruba", "b d f g gb h j k l m n p r s ṣ t w y", "a à á e è é ẹ ẹ̀ ẹ́ i ì í o ò ó ọ ọ̀ ọ́ u ù ú",
     "n", "Adéọlá Olúwaṣeun Ọlámidé Adébáyọ̀ Fọláṣadé Ayọ̀dèjì", "Adébáyọ̀ Ọ̀ṣúnbà Adéṣínà Fálọlá"},
    {"Igbo", "b ch d f g gb gh gw h j k kp kw l m n ṅ nw ny p r s sh t v w y z", "a e i ị o ọ u ụ",
     "", "Chịọma Ọbịnna Ụchenna Ngọzị Ifeọma", "Okonkwọ Ọkafọ Nwọsụ Ezeọkọ"},
    {"Lingala", "b d f g k l m mb n nd ng p s t w y z", "a e ɛ i o ɔ u", "", "", "", 2, 2, 3},
    {"Fula", "b ɓ c d ɗ f g h j k l m mb n nd ng nj ŋ ɲ p r s t w y ƴ", "a e i o u aa ee ii oo uu",
     "n l r"},
    {"Bambara", "b c d f g h j k l m n ɲ ŋ p r s t w y z", "a e ɛ i o ɔ u", "n"},
    {"Dinka", "b c d dh g ɣ j k l m n nh ny ŋ p r t th w y", "a ä e ë ɛ ɛ̈ i ï o ö ɔ ɔ̈ u",
     "k l n r t"},
    {"Khoekhoe", "ǀ ǁ ǂ ǃ ǀg ǃg ǂg ǁg ǃkh ǀkh b d g h k m n p r s t w", "a â e i î o ô u û",
     "b s n"},
    {"Lakota", "č čh ȟ ǧ k kh m n p ph š t th w y z ž", "a á e é i í o ó u ú aŋ iŋ uŋ", ""},
    {"Navajo", "b ch chʼ d dl dz g gh h j k kʼ ł m n s sh t tʼ tł ts w y z zh",
     "a á ą ą́ e é ę ę́ i í į į́ o ó ǫ ǫ́", "ʼ h d ł"},
    {"Greek", "β γ δ ζ θ κ λ μ ν ξ π ρ σ τ φ χ ψ μπ ντ γκ", "α ά ε έ η ή ι ί ϊ ο ό υ ύ ω ώ ου",
     "ς ν σ",
     "Γιώργος Δημήτρης Κωνσταντίνος Γιάννης Νίκος Παναγιώτης Βασίλης Χρήστος Μαρία Ελένη "
     "Αικατερίνη Σοφία Δέσποινα Φωτεινή Θεοδώρα Στέλιος Σταύρος",
     "Παπαδόπουλος Παπαδοπούλου Βλάχος Νικολάου Γεωργίου Οικονόμου Μακρής Καραγιάννης "
     "Δημητρίου Ιωάννου Χριστοδούλου Μαυρίδης Ζαχαρίου Λαμπράκης Κυριακίδης Αλεξίου"},
    {"Russian", "б в г д ж з к л м н п р с т ф х ц ч ш щ", "а е ё и о у ы э ю я", "й н в р л ь",
     "Александр Дмитрий Сергей Андрей Алексей Михаил Иван Николай Юрий Елена Ольга Наталья "
     "Татьяна Ирина Светлана Анна Юлия Ксения Фёдор Пётр Артём Ян",
     "Иванов Смирнов Кузнецов Попов Васильев Петров Соколов Новиков Фёдоров Морозов Волков "
     "Лебедев Семёнов Егоров Козлов Орлов Ли Ким"},
    {"Ukrainian", "б в г ґ д ж з й к л м н п р с т ф х ц ч ш щ", "а е є и і ї о у ю я ʼя ʼє",
     "й н в р ль",
     "Олександр Андрій Сергій Юрій Дмитро Тарас Богдан Ігор Олена Ірина Наталія Оксана Ївга "
     "Марʼяна Віталій Євген Ярослава",
     "Шевченко Коваленко Бондаренко Ткаченко Олійник Шевчук Поліщук Бойко Мельник Гнатюк Їжак "
     "Ґалаґан Вʼюн Пʼятак"},
    {"Belarusian", "б в г д дз дж ж з й к л м н п р с т ф х ц ч ш ў", "а е ё і о у ы э ю я ʼя",
     "й н ў р"},
    {"Bulgarian", "б в г д ж з к л м н п р с т ф х ц ч ш щ", "а е и о у ъ ю я", "н в р л"},
    {"Serbian", "б в г д ђ ж з ј к л љ м н њ п р с т ћ ф х ц ч џ ш", "а е и о у", "ћ ч н р"},
    {"Macedonian", "б в г д ѓ ж з ѕ ј к л љ м н њ п р с т ќ ф х ц ч џ ш", "а е и о у", "в н р"},
    {"Kazakh", "б в г ғ д ж з й к қ л м н ң п р с т ф х һ ш", "а ә е и і о ө ұ ү ы у", "н ң р л"},
    {"Mongolian", "б г д ж з л м н р с т х ц ч ш", "а э и о ө у ү я ё ю", "н л р г"},
    {"Tatar", "б в г д җ ж з к л м н ң п р с т х һ ч ш", "а ә е и о ө у ү ы", "н ң р"},
    {"Bashkir", "б в г ғ д ҙ ж з к ҡ л м н ң п р с ҫ т х һ ч ш", "а ә е и о ө у ү ы", "н ң р"},
    {"Chechen", "б в г гӀ д ж з й к кх кӀ л м н п пӀ р с т тӀ х хӀ ц цӀ ч чӀ ш", "а е и о у я",
     "н р"},
    {"Tajik", "б в г ғ д ж з й к қ л м н п р с т ф х ҳ ч ҷ ш", "а е и ӣ о у ӯ э ю я", "н р"},
    {"Ossetian", "б в г д дз дж ж з й к л м н п р с т ф х ц ч", "а ӕ е и о у ы", "н р"},
    {"Komi", "б в г д дж дз ж з й к л м н п р с т тш ф х ц ч ш", "а е и і о ӧ у ы э ю я", "н р"},
    {"Armenian", "բ գ դ զ թ ժ լ խ ծ կ հ ձ ղ ճ մ յ ն շ չ պ ջ ռ ս վ տ ր ց փ ք ֆ", "ա ե է ը ի ո օ ու",
     "ն ր յան", "Արամ Անի Գոհար Տիգրան Նարինե Հայկ Լուսինե Արմեն Սոնա",
     "Պետրոսյան Հովհաննիսյան Սարգսյան Գրիգորյան Ավետիսյան Մկրտչյան Հարությունյան"},
    {"Chuvash", "в й к л м н п р с ҫ т х ш", "а ӑ е ӗ и о у ӳ ы", "н р л"},
    {"Avar", "б г гӀ гъ д ж з й к кӀ къ л лъ м н п р с т тӀ х хӀ хъ ц цӀ ч чӀ ш", "а е и о у",
     "н р л", "ГӀали ХӀажи ГӀабдулла Мухӏаммад", "ГӀалиев ХӀажиев ГӀабдуллаев"},
    {"Kabyle", "b c č d ḍ f g ǧ ɣ h ḥ j k l m n q r ṛ s ṣ t ṭ w x y z ẓ ɛ", "a e i u", "n r s t",
     "Ɛli Ɣanima Ɛica Mɛemmer", "Ɛmirat Bɣir Aɛrab"},
    {"Hebrew", "ב ג ד ה ו ז ח ט י כ ל מ נ ס ע פ צ ק ר ש ת", "א ו י ה", "ם ן ך ף ץ ר ל ת",
     "דוד משה יוסף שרה רחל לאה מרים אברהם יצחק יעקב נועה תמר ג׳ורג׳ בת־שבע ז׳קלין צ׳רלי",
     "כהן לוי מזרחי פרץ ביטון "
     "אברמוביץ פרידמן שפירא ג׳ורג׳י בן־דוד"},
    {"Arabic", "ب ت ث ج ح خ د ذ ر ز س ش ص ض ط ظ ع غ ف ق ك ل م ن ه و ي", "ا و ي", "ة د ر ن م ل",
     "محمد أحمد علي فاطمة مريم خالد عمر يوسف حسن ليلى", "الحسن العلي الخطيب حداد منصور سعيد عثمان"},
    {"Persian", "ب پ ت ج چ خ د ر ز ژ س ش ف ق ک گ ل م ن و ه ی", "ا و ی", "ن ر د",
     "رضا مهدی زهرا سارا پرویز نگار", "حسینی رضایی کریمی محمدی"},
    {"Urdu", "ب پ ت ٹ ث ج چ ح خ د ڈ ذ ر ڑ ز ژ س ش ص ض ط ظ ع غ ف ق ک گ ل م ن و ہ ی ھ", "ا و ی ے",
     "ں ن ر ل"},
    {"Pashto", "ب پ ت ټ ث ج ځ چ څ ح خ د ډ ذ ر ړ ز ژ ږ س ش ښ ص ض ط ظ ع غ ف ق ک ګ ل م ن ڼ و ه ی",
     "ا و ی ې ۍ", "ن ړ ر ل"},
    {"Syriac", "ܒ ܓ ܕ ܗ ܙ ܚ ܛ ܟ ܠ ܡ ܢ ܣ ܥ ܦ ܨ ܩ ܪ ܫ ܬ", "ܐ ܘ ܝ", "ܢ ܪ ܐ"},
    {"Dhivehi", "ހ ށ ނ ރ ބ ޅ ކ އ ވ މ ފ ދ ތ ލ ގ ސ ޑ ޒ ޓ ޔ ޕ ޖ ޗ", "ަ ާ ި ީ ު ޫ ެ ޭ ޮ ޯ", "ން ރް ލް",
     "ޢަލީ ޙަސަން މުޙައްމަދު އާމިނަތު ފާޠިމަތު އިބްރާހީމް", "ރަޝީދު މަނިކު ދީދީ ޙުސައިން", 2, 2, 3, 1.0},
    {"Manding in N'Ko", "ߓ ߔ ߕ ߖ ߗ ߘ ߙ ߛ ߜ ߝ ߞ ߟ ߡ ߢ ߣ ߤ ߥ ߦ", "ߊ ߋ ߌ ߍ ߎ ߏ ߐ ߊ߫ ߋ߬ ߌ߭", "ߒ"},
    {"Japanese", "",
     "ア イ ウ エ オ カ キ ク ケ コ サ シ ス セ ソ タ チ ツ テ ト ナ ニ ノ ハ ヒ フ ホ マ ミ ム メ "
     "モ ヤ ユ "
     "ヨ ラ リ ル レ ロ ワ ガ ギ グ ゴ ジ ズ ダ ド バ ビ ブ ベ ボ パ ピ ポ シャ ジョ チュ ヴィ "
     "ファ ティ",
     "ン ー ッ",
     "太郎 花子 美香 裕子 健二 翔太 結衣 陽菜 大輔 直美 美紀 敦子 誠 翼 光子 﨑子 ジョン マリア",
     "山田 佐藤 鈴木 高橋 田中 渡辺 伊藤 三浦 辻 中島 福田 水野 塚田 星 髙橋 スミス ガルシア", 2, 2,
     4, 1.0},
    {"Georgian", "ბ გ დ ვ ზ თ კ ლ მ ნ პ ჟ რ ს ტ ფ ქ ღ ყ შ ჩ ც ძ წ ჭ ხ ჯ ჰ", "ა ე ი ო უ",
     "ი ძე შვილი", "გიორგი ნინო დავით თამარ ლევან მარიამ", "ბერიძე კაპანაძე გელაშვილი მაისურაძე"},
};

// Tone marks of Vietnamese, which code page 1258 writes as combining characters.
bool isVietnameseTone(QChar c) {
    // Only these five marks count as tones; the breve, circumflex and horn that NFD also splits
    // off are not among them, so vietnameseForm keeps those on their letter.
    const char16_t u = c.unicode();
    return u == 0x300 || u == 0x301 || u == 0x303 || u == 0x309 || u == 0x323;
}

// AsWritten and Decomposed need no walk; the two other forms rebuild the word from its NFD, one
// base letter with its marks at a time.
QString vietnameseForm(const QString& word, VietnameseForm form) {
    if (form == VietnameseForm::AsWritten)
        return word;
    // Plain NFD: tones and the other marks alike are split off every letter.
    if (form == VietnameseForm::Decomposed)
        return word.normalized(QString::NormalizationForm_D);
    QString result;
    QString tones;
    // Closes one letter: composes the base with its kept marks, appends the gathered tones only in
    // the combining form, so ToneMarksDropped discards them, and empties the tones for the next
    // letter.
    const auto flush = [&](const QString& letters) {
        result += letters.normalized(QString::NormalizationForm_C);
        if (form == VietnameseForm::ToneMarksCombining)
            result += tones;
        tones.clear();
    };
    // Letter by letter: the base with its other marks composed, the tone after it.
    QString letter;
    // NFD puts marks in combining-class order, so a tone may come before another mark. For
    // example, "ặ" decomposes to a, dot below, breve: the breve joins the letter and the dot below
    // goes to tones, giving "ă" followed by the combining dot below, or "ă" alone when tones are
    // dropped.
    for (const QChar c : word.normalized(QString::NormalizationForm_D)) {
        if (c.isMark()) {
            if (isVietnameseTone(c))
                tones += c;
            else
                letter += c;
            continue;
        }
        // A new base closes the letter before it, so the tones gathered so far are written after
        // that earlier letter.
        if (!letter.isEmpty())
            flush(letter);
        letter = c;
    }
    // The last letter has no base after it to close it.
    if (!letter.isEmpty())
        flush(letter);
    return result;
}

// True at the first UTF-16 unit of 0x80 or above; empty text gives false, so nameForms drops empty
// forms as well.
bool beyondAscii(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return true;
    return false;
}

// Runs of blanks count as one separator, and an empty list such as Hawaiian's codas gives an empty
// QStringList, which the callers test with isEmpty.
QStringList pieces(const char* text) {
    return QString::fromUtf8(text).split(u' ', Qt::SkipEmptyParts);
}

// A word that holds a letter beyond ASCII also in capitals (Turkish ı is I there).
bool tellsInBothCases(const QString& word) {
    // "Yılmaz" capitalises to the ASCII "YILMAZ" and fails; "Ayşe" gives "AYŞE" and passes.
    return beyondAscii(word) && beyondAscii(Capitals(word));
}

// Capitalised: the first letter that has a case, after a leading ʻ or click letter.
QString titled(const QString& word) {
    // Modifier letters and Letter_Other are skipped. Letter_Other also holds caseless scripts such
    // as Hebrew, Arabic or kana, so a word wholly of them comes back unchanged. Otherwise only the
    // first cased letter changes.
    QString result = word;
    for (QChar& c : result) {
        if (c.isLetter() && c.category() != QChar::Letter_Modifier &&
            c.category() != QChar::Letter_Other) {
            c = c.toTitleCase();
            break;
        }
    }
    return result;
}

// A capitalised word of the language's letters in the form asked, Greek's final sigma in place.
QString madeWord(const NameLanguage& language, VietnameseForm form, std::mt19937& random) {
    const QStringList onsets = pieces(language.Onsets);
    const QStringList nuclei = pieces(language.Nuclei);
    const QStringList codas = pieces(language.Codas);
    std::uniform_int_distribution<int> syllables(language.MinSyllables, language.MaxSyllables);
    std::uniform_real_distribution<double> chance(0, 1);
    // A language written in ASCII letters (names in Latin letters of a language of another
    // script) has no word that tells more, and takes the first one made.
    const bool tells = tellsInBothCases(onsets.join(u' ') + nuclei.join(u' ') + codas.join(u' '));
    QString word;
    // Retries up to 200 times until the word is non-empty and, when the letter lists allow it,
    // shows a letter beyond ASCII in both cases. After the last try the word is returned as it
    // stands, so it may still be plain ASCII.
    for (int attempt = 0; attempt < 200 && (word.isEmpty() || (tells && !tellsInBothCases(word)));
         ++attempt) {
        word.clear();
        // The syllable count is uniform between MinSyllables and MaxSyllables inclusive. Each
        // syllable takes an onset with the language's OnsetChance, always a nucleus, and a coda
        // with chance 0.35.
        for (int s = syllables(random); s > 0; --s) {
            if (!onsets.isEmpty() && chance(random) < language.OnsetChance)
                word += PickOne(onsets, random);
            word += PickOne(nuclei, random);
            if (!codas.isEmpty() && chance(random) < 0.35)
                word += PickOne(codas, random);
        }
        // Greek's codas can end a word on σ, which is written ς at the end; only the last unit is
        // checked, so a σ inside the word stays.
        if (word.endsWith(u'σ'))
            word.back() = u'ς';
        // Capitalised before the form is applied, so the decomposed form decomposes the capital
        // too, and the loop's check is made on the final form.
        word = vietnameseForm(titled(word), form);
    }
    return word;
}

// Forms each name and keeps those that still tell in both cases: without tone marks "Thảo" becomes
// "Thao" and goes, while "Đức" becomes "Đưc", keeping its horn and đ, and stays.
QStringList commonNames(const char* list, VietnameseForm form) {
    QStringList names;
    for (const QString& name : pieces(list)) {
        const QString formed = vietnameseForm(name, form);
        if (tellsInBothCases(formed))
            names.push_back(formed);
    }
    return names;
}

// One made word per the language's Words, in the order the name is written.
QStringList madeName(const NameLanguage& language, VietnameseForm form, std::mt19937& random) {
    QStringList words;
    for (int w = 0; w < language.Words; ++w)
        words.push_back(madeWord(language, form, random));
    return words;
}

// Letters people type for a letter of their script that their keyboard lacks, as they look
// alike: Latin i and I for Ukrainian і and the palochka Ӏ, Latin ç ă ĕ ÿ for Chuvash ҫ ӑ ӗ ӳ,
// Greek ε and γ for Kabyle ɛ and ɣ.
const std::array<std::pair<char16_t, char16_t>, 20> LookAlikeSubstitutes = {{
    {u'і', u'i'}, {u'І', u'I'}, {u'ї', u'ï'}, {u'Ї', u'Ï'}, {u'Ӏ', u'I'},
    {u'ӏ', u'I'}, {u'ҫ', u'ç'}, {u'Ҫ', u'Ç'}, {u'ӑ', u'ă'}, {u'Ӑ', u'Ă'},
    {u'ӗ', u'ĕ'}, {u'Ӗ', u'Ĕ'}, {u'ӳ', u'ÿ'}, {u'Ӳ', u'Ÿ'}, {u'ɛ', u'ε'},
    {u'Ɛ', u'Ε'}, {u'ɣ', u'γ'}, {u'Ɣ', u'Γ'}, {u'ӯ', u'ū'}, {u'ӣ', u'ī'},
}};

// Each unit is compared with every pair and replaced on a match; other letters pass through. For
// most languages the result equals the name, and nameForms then drops it as a duplicate.
QString withLookAlikes(QString text) {
    for (QChar& c : text)
        for (const auto& [letter, substitute] : LookAlikeSubstitutes)
            if (c == QChar(letter))
                c = QChar(substitute);
    return text;
}

// Every form a name is written in: "Given Family", "Family,Given", in capitals and in small
// letters; each word alone; decomposed; with look-alike substitutes; with the first word as an
// initial ("Ž. Horvat", "ü. özdemir"). Forms that read as another form, or show nothing beyond
// ASCII, are left out.
std::vector<QString> nameForms(const QStringList& words) {
    const QString name = words.join(u' ');
    // The second form moves the last word before a comma with no blank; for a one-word name it is
    // the word followed by a bare comma.
    std::vector<QString> forms = {
        name, words.back() + u',' + words.sliced(0, words.size() - 1).join(u' '), Capitals(name),
        name.toLower()};
    // Single words and the initialled forms come only from names of two or more words; the initial
    // is the first UTF-16 unit of the first word, then ". ".
    if (words.size() > 1) {
        for (const QString& word : words)
            forms.push_back(word);
        const QString initialled =
            words.front().left(1) + QStringLiteral(". ") + words.sliced(1).join(u' ');
        forms.push_back(initialled);
        forms.push_back(initialled.toLower());
    }
    forms.push_back(name.normalized(QString::NormalizationForm_D));
    forms.push_back(withLookAlikes(name));
    // Keeps first occurrences in order. A form equal to an earlier one, or with nothing beyond
    // ASCII, is dropped. For "Ayşe Yılmaz" the look-alike form equals the name and goes; "A.
    // Yılmaz" stays for its ı; the NFD form stays because ş splits into s and a cedilla.
    std::vector<QString> distinct;
    for (const QString& form : forms)
        if (beyondAscii(form) &&
            std::find(distinct.begin(), distinct.end(), form) == distinct.end())
            distinct.push_back(form);
    return distinct;
}

// Appends every kept form of one name, so one name yields several lines.
void addLines(std::vector<QString>& lines, const QStringList& words) {
    for (const QString& form : nameForms(words))
        lines.push_back(form);
}

// A capitalised word of two letters, a consonant and a vowel of the language, or its vowel and
// a consonant ("Ŋá", "Čõ"), when the language has such letters of one character each.
QString twoLetterWord(const NameLanguage& language, std::mt19937& random) {
    // Keeps only pieces that compose to a single UTF-16 unit, so digraphs such as "ch" and letters
    // with no precomposed form, such as Yoruba ẹ̀, are left out.
    const auto single = [](const char* list) {
        QStringList letters;
        for (const QString& piece : pieces(list))
            if (piece.normalized(QString::NormalizationForm_C).size() == 1)
                letters.push_back(piece.normalized(QString::NormalizationForm_C));
        return letters;
    };
    const QStringList consonants = single(language.Onsets);
    const QStringList vowels = single(language.Nuclei);
    // A language whose onset list is empty, such as Japanese, gets no two-letter word.
    if (consonants.isEmpty() || vowels.isEmpty())
        return {};
    for (int attempt = 0; attempt < 50; ++attempt) {
        // One try in four puts the vowel first, as in "Ŋá" against "Čõ".
        const QString word = std::uniform_int_distribution(0, 3)(random) == 0
                                 ? PickOne(vowels, random) + PickOne(consonants, random)
                                 : PickOne(consonants, random) + PickOne(vowels, random);
        if (tellsInBothCases(word))
            return titled(word);
    }
    // After 50 tries without a letter beyond ASCII in both cases, the empty string tells NameLines
    // to skip the turn.
    return {};
}

// Parallel vectors: forms[i] is the way languages[i] writes its words.
struct FormedLanguages {
    std::vector<NameLanguage> languages;
    std::vector<VietnameseForm> forms;
};

// Titles and forms of the three extra entries, in the order they follow Vietnamese in the built
// table.
const std::array<std::pair<const char*, VietnameseForm>, 3> VietnameseForms = {{
    {"Vietnamese without tone marks", VietnameseForm::ToneMarksDropped},
    {"Vietnamese, tone marks combining", VietnameseForm::ToneMarksCombining},
    {"Vietnamese, decomposed", VietnameseForm::Decomposed},
}};

// Built on the first call and kept for the program's life, so the span NameLanguages returns stays
// valid.
const FormedLanguages& formedLanguages() {
    static const FormedLanguages formed = [] {
        FormedLanguages all;
        for (const NameLanguage& language : Languages) {
            all.languages.push_back(language);
            all.forms.push_back(VietnameseForm::AsWritten);
            // Only the Vietnamese entry is built from the VietnameseNuclei constant. Each copy
            // takes its title from VietnameseForms, which is what lets formOf tell the copies
            // apart.
            if (language.Nuclei != VietnameseNuclei)
                continue;
            for (const auto& [title, form] : VietnameseForms) {
                NameLanguage other = language;
                other.Language = title;
                all.languages.push_back(other);
                all.forms.push_back(form);
            }
        }
        return all;
    }();
    return formed;
}

// Looks a language up by its title in the built table, and the first match wins; a language not
// found there is written AsWritten.
VietnameseForm formOf(const NameLanguage& language) {
    const FormedLanguages& formed = formedLanguages();
    for (std::size_t i = 0; i < formed.languages.size(); ++i)
        if (formed.languages[i].Language == language.Language)
            return formed.forms[i];
    return VietnameseForm::AsWritten;
}

} // namespace

// Maps each UTF-16 unit on its own, so the length is kept and ß, whose capital is two letters,
// stays ß. Without a locale, Turkish i becomes I, not İ, which is why tellsInBothCases drops
// "Yılmaz".
QString Capitals(const QString& text) {
    QString result = text;
    for (QChar& c : result)
        c = c.toUpper();
    return result;
}

// The three extra Vietnamese entries follow the Vietnamese one, so there are three more languages
// than table entries.
std::span<const NameLanguage> NameLanguages() {
    return formedLanguages().languages;
}

std::vector<QString> NameLines(const NameLanguage& language, int made, int common,
                               std::mt19937& random) {
    const VietnameseForm form = formOf(language);
    std::vector<QString> lines;
    // Each made name adds all of its kept forms, so the line count exceeds made.
    for (int n = 0; n < made; ++n)
        addLines(lines, madeName(language, form, random));
    // Names of two-letter words: one alone, and two.
    for (int n = 0; n < made / 10; ++n) {
        const QString first = twoLetterWord(language, random);
        const QString second = twoLetterWord(language, random);
        if (!first.isEmpty())
            addLines(lines, second.isEmpty() ? QStringList{first} : QStringList{first, second});
    }
    const QStringList given = commonNames(language.GivenNames, form);
    const QStringList family = commonNames(language.FamilyNames, form);
    // pairs is counted before each pair, so exactly the lesser of common and given × family pairs
    // are added. With common 5 and at least five family names, all five pair the first given name
    // with the first five family names.
    int pairs = 0;
    for (const QString& g : given) {
        for (const QString& f : family) {
            if (pairs++ >= common)
                return lines;
            // Where Words is 3, as for Vietnamese, the family name comes first.
            addLines(lines, language.Words == 3 ? QStringList{f, g} : QStringList{g, f});
        }
    }
    return lines;
}

// Uses the form tied to the language's title, so the extra Vietnamese entries give words without
// tones, with combining tones, or decomposed.
QString MadeWord(const NameLanguage& language, std::mt19937& random) {
    return madeWord(language, formOf(language), random);
}

QString RandomName(const NameLanguage& language, std::mt19937& random) {
    const VietnameseForm form = formOf(language);
    const QStringList given = commonNames(language.GivenNames, form);
    const QStringList family = commonNames(language.FamilyNames, form);
    QStringList words;
    // When both filtered lists of common names hold names, half the time a common pair is taken;
    // otherwise the name is made.
    if (!given.isEmpty() && !family.isEmpty() && std::uniform_int_distribution(0, 1)(random))
        words = language.Words == 3 ? QStringList{PickOne(family, random), PickOne(given, random)}
                                    : QStringList{PickOne(given, random), PickOne(family, random)};
    else
        words = madeName(language, form, random);
    const std::vector<QString> forms = nameForms(words);
    // Then one of that name's kept forms, each equally likely.
    return forms[std::uniform_int_distribution<std::size_t>(0, forms.size() - 1)(random)];
}
