/*
 * Builds random lines of a comma-separated contact file for the benchmarks, in the words and
 * scripts of many languages. Per-language tables (Words, DigitWords, LatinNames, and the sign and
 * word lists) hold '|'-split choices and patterns. The helpers pick from them and fill each
 * pattern's placeholders with numbers, made words and digits. The public Random*Line functions
 * assemble the fields in a fixed column order, quote and join them with joined, and pass the line
 * through inForm for letter case and decomposition. The state they share is the caller's
 * std::mt19937, which every choice draws from. Callers must check HasContactWords before
 * RandomContactLine and keep digit-language indexes below DigitLanguageCount().
 */
#include "tests/benchmark/encoding_contact_lines.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <string_view>

namespace {

// What a contact file of a language holds beside names, each a list parted by "|": kinds of
// street, towns, legal forms of companies, and notes.
struct ContactWords {
    // wordsOf matches with startsWith against the NameLanguage's name, so this only has to be a
    // prefix of it, and the first entry in Words that is a prefix wins.
    const char* Language; // the beginning of the name in NameLanguages()
    // This and the three fields below are each one string that parts splits on '|' every time it
    // is used; empty pieces are dropped, so a doubled or trailing '|' adds no empty choice.
    const char* Streets;
    const char* Towns;
    const char* CompanyForms;
    const char* Notes;
};

// wordsOf searches these in order, so an entry whose Language is a prefix of a later entry's
// Language would shadow that later entry.
const ContactWords Words[] = {
    {"French", "rue|avenue|boulevard|place|allée|chemin|impasse|quai",
     "Paris|Besançon|Orléans|Nîmes|Saint-Étienne|Béziers|Québec|Montréal",
     "SARL|SA|SAS|EURL|SNC|& Fils|et Cie",
     "Appeler après 18 h|Rendez-vous à la gare|Code d'entrée 1234B|Fermé le lundi|Bâtiment C, "
     "2ᵉ étage|Anniversaire le 3 août"},
    {"Spanish", "calle|avenida|plaza|paseo|camino|ronda|travesía",
     "Madrid|Málaga|Córdoba|León|Cádiz|Almería|Logroño|Bogotá|México",
     "S.A.|S.L.|S.L.U.|S.Coop.|Hermanos y Cía.",
     "Llamar por la mañana|Piso 3.º izquierda|Oficina 2.ª planta|Cumpleaños en junio|¿Visitar en "
     "enero?|Horario: 9–14 h"},
    {"Portuguese", "Rua|Avenida|Travessa|Largo|Praça|Estrada|Alameda",
     "Lisboa|Porto|Évora|Setúbal|Braga|São Paulo|Brasília|Belém|Maceió",
     "Lda.|S.A.|Unipessoal Lda.|Ltda.|ME|EIRELI",
     "Ligar depois das 18h|3.º andar direito|1.ª porta à esquerda|Aniversário em março|Não tocar "
     "à campainha"},
    {"German", "Straße|Weg|Allee|Platz|Gasse|Ring|Ufer|Chaussee",
     "München|Köln|Düsseldorf|Nürnberg|Lübeck|Göttingen|Zürich|Wien|Graz",
     "GmbH|AG|GmbH & Co. KG|e. K.|OHG|UG (haftungsbeschränkt)|e. V.",
     "Nur vormittags anrufen|Büro im 2. Stock|Geburtstag im März|Rückruf erbeten|Lieferung über "
     "den Hof|Größe 42"},
    {"Czech", "ulice|náměstí|třída|nábřeží",
     "Praha|Brno|Plzeň|Ústí nad Labem|České Budějovice|Hradec Králové", "s.r.o.|a.s.|v.o.s.|k.s.",
     "Volat odpoledne|Kancelář ve 2. patře|Narozeniny v květnu|Zákazník od roku 2018"},
    {"Slovak", "ulica|námestie|nábrežie|cesta", "Bratislava|Košice|Žilina|Banská Bystrica|Prešov",
     "s.r.o.|a.s.|k.s.|družstvo", "Volať ráno|Kancelária na prízemí|Narodeniny v júni"},
    {"Polish", "ulica|ul.|aleja|al.|plac|os.",
     "Warszawa|Kraków|Łódź|Wrocław|Gdańsk|Poznań|Białystok|Bielsko-Biała",
     "sp. z o.o.|S.A.|sp.j.|sp.k.|s.c.",
     "Dzwonić po południu|Urodziny w październiku|Wejście od podwórza|Klient od 2017 r."},
    {"Hungarian", "utca|út|tér|körút|köz|sétány",
     "Budapest|Győr|Pécs|Szeged|Debrecen|Székesfehérvár|Nyíregyháza", "Kft.|Zrt.|Nyrt.|Bt.|Kkt.",
     "Délután hívni|Születésnap júliusban|Iroda a 3. emeleten|Fizetés átutalással"},
    {"Turkish", "Caddesi|Sokak|Bulvarı|Mahallesi|Çıkmazı",
     "İstanbul|İzmir|Ankara|Eskişehir|Muğla|Şanlıurfa|Çanakkale",
     "A.Ş.|Ltd. Şti.|Koll. Şti.|ve Ortakları",
     "Öğleden sonra arayın|Doğum günü Şubat'ta|Kapı kodu 1234|Ödeme havale ile"},
    {"Azerbaijani", "küçəsi|prospekti|meydanı|döngəsi", "Bakı|Gəncə|Sumqayıt|Şəki|Lənkəran",
     "MMC|ASC|QSC", "Səhər zəng edin|Ad günü avqustda|Ofis 3-cü mərtəbədə"},
    {"Uzbek", "koʻchasi|mavzesi|tor koʻchasi", "Toshkent|Samarqand|Buxoro|Fargʻona|Qoʻqon",
     "MChJ|AJ|XK|QK", "Ertalab qoʻngʻiroq qiling|Tugʻilgan kuni mayda"},
    {"Vietnamese", "Đường|Phố|Ngõ|Hẻm|Quận|Phường",
     "Hà Nội|Hải Phòng|Đà Nẵng|Huế|Cần Thơ|Thành phố Hồ Chí Minh",
     "Công ty TNHH|Công ty Cổ phần|Doanh nghiệp tư nhân|JSC",
     "Gọi sau 18 giờ|Sinh nhật tháng Năm|Văn phòng tầng 3|Khách hàng thân thiết"},
    {"Romanian", "Strada|Str.|Bulevardul|Calea|Piața|Aleea|Șoseaua",
     "București|Iași|Cluj-Napoca|Timișoara|Brașov|Constanța|Târgu Mureș", "S.R.L.|S.A.|S.N.C.|PFA",
     "Sunați după-amiaza|Ziua de naștere în martie|Etajul 2, apartament 5|Plata prin transfer"},
    {"Croatian", "ulica|trg|cesta|put|avenija", "Zagreb|Split|Rijeka|Osijek|Šibenik|Varaždin",
     "d.o.o.|d.d.|j.d.o.o.|obrt", "Zvati poslijepodne|Rođendan u lipnju|Ured na 2. katu"},
    {"Slovenian", "ulica|cesta|trg|nabrežje", "Ljubljana|Maribor|Celje|Kranj|Murska Sobota",
     "d.o.o.|d.d.|s.p.|k.d.", "Kličite popoldne|Rojstni dan v avgustu|Pisarna v 3. nadstropju"},
    {"Lithuanian", "gatvė|g.|prospektas|pr.|aikštė|alėja",
     "Vilnius|Kaunas|Klaipėda|Šiauliai|Panevėžys|Marijampolė", "UAB|AB|MB|IĮ|VšĮ",
     "Skambinti po pietų|Gimtadienis rugsėjį|Biuras 3 aukšte"},
    {"Latvian", "iela|bulvāris|laukums|gatve|prospekts",
     "Rīga|Daugavpils|Liepāja|Jelgava|Jūrmala|Rēzekne", "SIA|AS|IK|PS",
     "Zvanīt pēcpusdienā|Dzimšanas diena jūlijā|Birojs 2. stāvā"},
    {"Estonian", "tänav|maantee|puiestee|väljak|põik", "Tallinn|Tartu|Pärnu|Narva|Võru|Jõhvi",
     "OÜ|AS|MTÜ|FIE", "Helistada pärastlõunal|Sünnipäev märtsis|Kontor 2. korrusel"},
    {"Finnish", "katu|tie|kuja|polku|tori|väylä", "Helsinki|Jyväskylä|Hämeenlinna|Mäntsälä|Ähtäri",
     "Oy|Oyj|Ky|Tmi|Ay", "Soita iltapäivällä|Syntymäpäivä kesäkuussa|Ovikoodi 1234"},
    {"Swedish", "gatan|vägen|gränd|torget|backe|allé",
     "Stockholm|Göteborg|Malmö|Västerås|Örebro|Jönköping|Umeå", "AB|HB|KB|Ek. för.",
     "Ring efter lunch|Födelsedag i maj|Portkod 1234|Kontoret på våning 2"},
    {"Norwegian and Danish", "gate|vei|veien|allé|plass|gade|vej|torv",
     "Oslo|Bærum|Tromsø|Ålesund|Bodø|København|Århus|Køge", "AS|ASA|ANS|DA|ApS|A/S|I/S",
     "Ring etter lunsj|Fødselsdag i april|Kontor i 2. etasje"},
    {"Icelandic", "gata|vegur|stræti|braut|torg|stígur",
     "Reykjavík|Kópavogur|Hafnarfjörður|Akureyri|Garðabær|Ísafjörður", "ehf.|hf.|sf.|slf.",
     "Hringja eftir hádegi|Afmæli í júní|Skrifstofa á 2. hæð"},
    {"Faroese", "gøta|vegur|stræti|brekka", "Tórshavn|Klaksvík|Runavík|Tvøroyri|Fuglafjørður",
     "P/F|Sp/f|L/F", "Ring seinnapartin|Føðingardagur í mai"},
    {"Italian", "via|viale|piazza|corso|vicolo|largo|lungomare",
     "Roma|Milano|Forlì|Cantù|Napoli|Città di Castello|Sant'Agata",
     "S.r.l.|S.p.A.|S.a.s.|S.n.c.|& C.",
     "Chiamare dopo le 18|Compleanno a maggio|Scala B, 3° piano|Pagamento con bonifico"},
    {"Catalan", "carrer|avinguda|plaça|passeig|rambla|travessera",
     "Barcelona|Girona|Lleida|Tarragona|Sabadell|Mataró|L'Hospitalet", "S.L.|S.A.|S.C.C.L.|SLU",
     "Trucar a la tarda|Aniversari a l'octubre|Pis 3r 2a|Paral·lel 45, 1r"},
    {"Welsh", "Stryd|Heol|Ffordd|Lôn|Sgwâr|Rhodfa",
     "Caerdydd|Abertawe|Wrecsam|Casnewydd|Aberystwyth|Ynys Môn", "Cyf.|CCC|Ltd|plc",
     "Ffoniwch yn y prynhawn|Pen-blwydd ym mis Mai|Swyddfa ar yr ail lawr"},
    {"Irish", "Sráid|Bóthar|Lána|Cearnóg|Ascaill|Plás",
     "Baile Átha Cliath|Corcaigh|Gaillimh|Luimneach|Port Láirge", "Teo.|CTR|Ltd|DAC|Cpt.",
     "Glaoigh tráthnóna|Breithlá i mí Iúil|Oifig ar an dara hurlár"},
    {"Maltese", "Triq|Vjal|Pjazza|Sqaq|Misraħ",
     "il-Belt Valletta|Ħal Qormi|Ħaż-Żabbar|Birkirkara|Żejtun|Għargħur", "Ltd|p.l.c.|Kumpanija",
     "Ċempel wara nofsinhar|Għeluq sninu f'Mejju"},
    {"Albanian", "Rruga|Bulevardi|Sheshi|Lagjja|Rr.",
     "Tiranë|Durrës|Vlorë|Shkodër|Korçë|Prishtinë|Gjakovë", "sh.p.k.|sh.a.",
     "Telefono pasdite|Ditëlindja në qershor|Zyra në katin e 2-të"},
    {"Esperanto", "strato|avenuo|placo|vojo|bulvardo", "Ĉefurbo|Ĝenevo|Ŝanhajo|Bjalistoko",
     "Kooperativo|Kompanio|Societo", "Telefonu posttagmeze|Naskiĝtago en aŭgusto"},
    {"Kurdish", "Kolan|Kûçe|Cadde|Meydan|Taxa", "Amed|Wan|Êlih|Colemêrg|Hewlêr|Silêmanî|Qamişlo",
     "Şirket|Ltd. Şti.|A.Ş.", "Piştî nîvro telefon bike|Rojbûn di Hezîranê de"},
    {"Turkmen", "köçesi|şaýoly|meýdançasy|geçelgesi",
     "Aşgabat|Türkmenabat|Daşoguz|Mary|Balkanabat|Türkmenbaşy", "HJ|PJ|AGPJ",
     "Günortandan soň jaň ediň|Doglan güni iýulda|Ofis 2-nji gatda"},
    {"Crimean Tatar", "soqağı|meydanı|caddesi|yolu", "Aqmescit|Kezlev|Bağçasaray|Qarasuvbazar",
     "ŞTŞ|ACŞ", "Öğleden soñ çağırıñız|Doğğan kün mayısta"},
    {"Northern Sami", "geaidnu|šillju|luodda", "Guovdageaidnu|Kárášjohka|Romsa|Unjárga|Deatnu",
     "AS|OS|Oy", "Riŋge maŋŋel gaskabeaivvi|Riegádanbeaivi suoidnemánus"},
    {"Hawaiian", "Alanui|Ala|Kuamoʻo|Huina",
     "Honolulu|Hilo|Kailua-Kona|Kāneʻohe|Lāhainā|Līhuʻe|Waiʻanae", "LLC|Inc.|Hui|Ltd",
     "Kāhea i ka ʻauinalā|Lā hānau i Mei"},
    {"Maori", "Tiriti|Huarahi|Rori|Ara", "Tāmaki Makaurau|Pōneke|Ōtautahi|Kirikiriroa|Ōtepoti",
     "Ltd|Rōpū|Kaporeihana|Trust", "Waea atu i te ahiahi|Huritau i a Mei"},
    {"Pinyin", "Lù|Jiē|Dàdào|Xiàng|Hútòng|Guǎngchǎng",
     "Běijīng|Shànghǎi|Guǎngzhōu|Nánjīng|Chóngqìng|Xī'ān|Hángzhōu",
     "Yǒuxiàn Gōngsī|Gǔfèn Yǒuxiàn Gōngsī|Jítuán|Co. Ltd.",
     "Xiàwǔ dǎ diànhuà|Shēngrì zài wǔyuè|Bàngōngshì zài èr lóu"},
    {"Hausa", "Titin|Hanyar|Unguwar|Layin", "Kano|Ƙaura Namoda|Ɗanbatta|Zariya|Katsina|Gusau",
     "Ltd.|Kamfanin|Nig. Ltd.|PLC", "A kira da yamma|Ranar haihuwa a watan Mayu"},
    {"Akan", "Abɔnten|Kwan|Akwantuo|Street", "Kumase|Nkran|Kɔforidua|Takoradi|Ɔbuasi|Sunyani",
     "Ltd.|Adwumakuo|Company Ltd.", "Frɛ no anwummerɛ|Awoda wɔ Ɔsanaa mu"},
    {"Ewe", "Mɔ|Ablɔ|Kɔƒe|Street", "Lomé|Kpalimé|Aného|Hohoe|Ho|Aflao|Tsévié",
     "Ltd.|SARL|Dɔwɔƒe|Habɔbɔ", "Yɔe le fiẽ|Dɔwɔƒe le xɔ evelia dzi"},
    {"Yoruba", "Òpópónà|Ọ̀nà|Àdúgbò|Street", "Ìbàdàn|Ọ̀yọ́|Èkó|Òṣogbo|Ògbómọ̀ṣọ́|Abẹ́òkúta|Ilé-Ifẹ̀",
     "Ltd.|Ilé-iṣẹ́|Àjọ|Nig. Ltd.", "Pè é ní ọ̀sán|Ọ́fíìsì ní àjà kejì"},
    {"Igbo", "Ụzọ|Okporo ụzọ|Ama|Street", "Ọnịcha|Enụgụ|Ọwụrụ|Aba|Nsụka|Awka", "Ltd.|Ụlọ ọrụ",
     "Kpọọ ya n'ehihie|Ọfịs dị n'ọkwa nke abụọ"},
    {"Lingala", "Balabala|Nzela|Avenue|Quartier", "Kinshasa|Mbandaka|Kisangani|Brazzaville|Lisala",
     "SARL|SA|SPRL|Kompani", "Benga na nsima ya midi|Biro na etaze ya mibale"},
    {"Fula", "Laawol|Mbedda|Rue|Karce", "Ndakaaru|Pikin|Maroowa|Labe|Ŋaawndere|Ɓoggo",
     "SARL|SA|Kompaañi", "Noddu ɓaawo ñalawma|Ñalnde jibineede e lewru Mee"},
    {"Bambara", "Sira|Kɔnɔ|Rue|Avenue", "Bamakɔ|Sikasso|Kayi|Segu|Mɔpti|Kulikɔrɔ",
     "SARL|SA|Ton|Kɔnpani", "A wele wula fɛ|Biro bɛ ɛtaji filanan na"},
    {"Dinka", "Dhöl|Gäth|Street|Road", "Juba|Wäu|Bɔr|Malakal|Rumbek|Aweil", "Ltd.|Company|Kämpuni",
     "Cɔl ye thei|Akööl dhiëëth në pɛɛi dhiëc"},
    {"Khoekhoe", "Straat|ǂGâb|ǀAub|Road", "Windhoek|ǃKhomas|ǂKhoas|Keetmanshoop|Gobabis",
     "CC|Pty Ltd|(Pty) Ltd", "ǃGâi ǀkhab ǃnâ ǂgai|ǂHanu tsēs ǁkhāb ǃnâ"},
    {"Lakota", "Čhaŋkú|Oíyokhpeya|Street|Road",
     "Pine Ridge|Rapid City|Oglála|Sičháŋǧu|Pȟežúta Zizí", "Inc.|LLC|Oyáte Corp.",
     "Tȟokáhe wíŋyaŋ|Htayetu kiŋ hél wóglaka"},
    {"Navajo", "Atiin|Road|Street", "Tségháhoodzání|Tóhaali|Chʼínílį́|Kinłání|Bitʼaʼí",
     "LLC|Inc.|Naalyéhé Báhooghan", "Bidízhchį́ Yas Niłtʼees|Łeeh naaltsoos"},
    {"Greek", "Οδός|Λεωφόρος|Πλατεία|Πάροδος|οδ.",
     "Αθήνα|Θεσσαλονίκη|Πάτρα|Ηράκλειο|Λάρισα|Βόλος|Ιωάννινα", "Α.Ε.|Ε.Π.Ε.|Ο.Ε.|Ι.Κ.Ε.",
     "Τηλεφωνήστε το απόγευμα|Γενέθλια τον Μάιο|Γραφείο στον 2ο όροφο|Πληρωμή με κατάθεση"},
    {"Russian", "улица|ул.|проспект|пр-т|переулок|пер.|бульвар|шоссе|наб.",
     "Москва|Санкт-Петербург|Новосибирск|Екатеринбург|Нижний Новгород|Казань|Ростов-на-Дону",
     "ООО|АО|ПАО|ИП|ЗАО",
     "Звонить после обеда|День рождения в мае|Офис на 3-м этаже|Оплата по счёту|кв. 12, "
     "подъезд 2|№ 17"},
    {"Ukrainian", "вулиця|вул.|проспект|провулок|бульвар|площа",
     "Київ|Харків|Одеса|Дніпро|Львів|Запоріжжя|Івано-Франківськ", "ТОВ|ПрАТ|ФОП|ПП|АТ",
     "Телефонувати після обіду|День народження у травні|Офіс на 2-му поверсі|Підʼїзд 3"},
    {"Belarusian", "вуліца|вул.|праспект|завулак|плошча",
     "Мінск|Гомель|Магілёў|Віцебск|Гродна|Брэст", "ТАА|ААТ|ЗАТ|ІП",
     "Тэлефанаваць пасля абеду|Дзень нараджэння ў жніўні|Офіс на 2-м паверсе"},
    {"Bulgarian", "улица|ул.|булевард|бул.|площад|жк",
     "София|Пловдив|Варна|Бургас|Русе|Стара Загора|Велико Търново", "ООД|ЕООД|АД|ЕАД|ЕТ",
     "Обадете се следобед|Рожден ден през май|Офис на 2-ри етаж"},
    {"Serbian", "улица|ул.|булевар|трг|пут", "Београд|Нови Сад|Ниш|Крагујевац|Суботица|Чачак",
     "д.о.о.|а.д.|предузетник", "Звати поподне|Рођендан у јуну|Канцеларија на 2. спрату"},
    {"Macedonian", "улица|ул.|булевар|бул.|плоштад",
     "Скопје|Битола|Куманово|Прилеп|Тетово|Охрид|Ѓевгелија", "ДООЕЛ|ДОО|АД|ТП",
     "Јавете се попладне|Роденден во мај|Канцеларија на 2. кат"},
    {"Kazakh", "көшесі|даңғылы|алаңы|шағын ауданы|көш.",
     "Алматы|Астана|Шымкент|Қарағанды|Өскемен|Ақтөбе|Түркістан", "ЖШС|АҚ|ЖК|ТОО|ИП|ШҚ|КХ|ЧП",
     "Түстен кейін қоңырау шалыңыз|Туған күні мамырда|Кеңсе 2-қабатта"},
    {"Mongolian", "гудамж|өргөн чөлөө|хороо|дүүрэг|талбай",
     "Улаанбаатар|Эрдэнэт|Дархан|Чойбалсан|Мөрөн|Өлгий|Ховд", "ХХК|ХК|ТББ",
     "Үдээс хойш залгана уу|Төрсөн өдөр тавдугаар сард|Оффис 2 давхарт"},
    {"Tatar", "урамы|проспекты|мәйданы|тыкрыгы", "Казан|Чаллы|Түбән Кама|Әлмәт|Бөгелмә|Алабуга",
     "ҖЧҖ|ААҖ|ИП|ООО", "Төштән соң шалтыратыгыз|Туган көне майда|Офис 2 нче катта"},
    {"Bashkir", "урамы|проспекты|майҙаны|тыҡрығы", "Өфө|Стәрлетамаҡ|Салауат|Нефтекама|Күмертау",
     "ЯСЙ|АЙ|ООО|ИП", "Төштән һуң шылтыратығыҙ|Тыуған көнө майҙа"},
    {"Chechen", "урам|проспект|ул.", "Грозный|Гудермес|Аргун|Шали|Урус-Мартан|Курчалой",
     "ООО|ИП|АО", "Делкъахь тӀаьхьа телефон тоха|Кхин цӀа вогӀу"},
    {"Tajik", "кӯчаи|хиёбони|майдони|гузаргоҳи", "Душанбе|Хуҷанд|Кӯлоб|Бохтар|Истаравшан|Хоруғ",
     "ҶДММ|ҶСК|ИП", "Баъд аз нисфирӯзӣ занг занед|Зодрӯз дар моҳи май|Идора дар ошёнаи 2"},
    {"Ossetian", "уынг|проспект|ул.", "Дзӕуджыхъӕу|Мӕздӕг|Беслӕн|Алагир|Ардон", "ООО|ИП|АО",
     "Фӕсбон дзур|Райгуырӕн бон майы"},
    {"Komi", "улича|проспект|туй", "Сыктывкар|Ухта|Печора|Воркута|Инта|Емва", "ООО|ИП|АО",
     "Лунысь бӧрын звонитны|Чужан лун майын"},
    {"Armenian", "փողոց|պողոտա|հրապարակ|նրբանցք|թաղամաս",
     "Երևան|Գյումրի|Վանաձոր|Էջմիածին|Աբովյան|Կապան", "ՍՊԸ|ԲԲԸ|ՓԲԸ|ԱՁ",
     "Զանգահարել կեսօրից հետո|Ծննդյան օրը մայիսին|Գրասենյակը 2-րդ հարկում"},
    {"Chuvash", "урамĕ|проспекчĕ|лапамĕ", "Шупашкар|Çĕнĕ Шупашкар|Канаш|Етĕрне|Улатăр|Вăрнар",
     "ООО|ИП|АО", "Кăнтăрлаччен шăнкăравлăр|Çуралнă кун çу уйăхĕнче"},
    {"Avar", "авал|проспект|ул.", "МахӀачхъала|Хунзах|Буйнакск|Гъуниб|Ботлих", "ООО|ИП|АО",
     "Къасияб заманалда телефон тIаде|Гьавураб къо майалда"},
    {"Kabyle", "Abrid|Tabrit|Taddart|Rue|Avenue",
     "Tizi Wezzu|Bgayet|Tubirett|Lezzayer|Aεzazga|Iɣil Ali", "SARL|EURL|SPA|Tamsulta",
     "Ssiwel-d deg tmeddit|Ass n tlalit deg Mayu|Tanarit deg wedkan wis sin"},
    {"Hebrew", "רחוב|רח׳|שדרות|שד׳|סמטת|כיכר", "תל אביב|ירושלים|חיפה|באר שבע|ראשון לציון|נתניה",
     "בע״מ|ושות׳|בע\"מ|עמותה", "להתקשר אחר הצהריים|יום הולדת במאי|משרד בקומה 2|תשלום בהעברה"},
    {"Arabic", "شارع|طريق|حي|ميدان|زقاق", "القاهرة|الرياض|دبي|عمان|بيروت|الدار البيضاء|تونس",
     "ش.م.م|ش.م.ع|ذ.م.م|وشركاه", "الاتصال بعد الظهر|عيد الميلاد في مايو|المكتب في الطابق ٢"},
    {"Persian", "خیابان|کوچه|بلوار|میدان|بن‌بست",
     "تهران|مشهد|اصفهان|شیراز|تبریز|کرج|قم", "سهامی خاص|با مسئولیت محدود|تعاونی|و شرکا",
     "بعد از ظهر تماس بگیرید|تولد در اردیبهشت|دفتر در طبقه ۲"},
    {"Syriac", "ܫܘܩܐ|ܐܘܪܚܐ|ܡܕܝܢܬܐ", "ܢܘܗܕܪܐ|ܐܪܒܝܠ|ܩܡܫܠܐ|ܐܘܪܗܝ|ܡܪܕܝܢ", "ܫܘܬܦܘܬܐ|Ltd",
     "ܩܪܝ ܒܬܪ ܛܗܪܐ|ܝܘܡܐ ܕܡܘܠܕܐ ܒܐܝܪ"},
    {"Dhivehi", "ހިނގުން|މަގު|ގޯޅި", "މާލެ|އައްޑޫ|ފުވައްމުލައް|ކުޅުދުއްފުށި|ހުޅުމާލެ", "ޕްރައިވެޓް ލިމިޓެޑް|Pvt Ltd|ކުންފުނި",
     "މެންދުރުފަހު ގުޅުއްވާ|އުފަން ދުވަސް މޭ މަހު"},
    {"Manding in N'Ko", "ߛߌߟߊ|ߞߐߣߐ|ߓߟߏ", "ߓߡߊ߬ߞߐ߬|ߞߣߊߞߙߌ|ߛߌߞߊߛߏ|ߞߊߣߞߊ߲", "ߞߐ߲ߔߊ߲ߦߌ|SARL",
     "ߊ߬ ߥߟߋ߫ ߥߎ߬ߟߊ߫ ߝߍ߬"},
    {"Japanese", "丁目|番地|町|通り|本町",
     "東京都三鷹市|大阪市北区|札幌市中央区|福岡市博多区|那覇市",
     "株式会社|有限会社|合同会社|（株）|㈱",
     "午後に電話|誕生日は５月|２階の事務所|振込で支払い|〒180-0001"},
    {"Georgian", "ქუჩა|გამზირი|მოედანი|ჩიხი|ქ.", "თბილისი|ქუთაისი|ბათუმი|რუსთავი|ზუგდიდი|გორი",
     "შპს|სს|ი/მ|კს", "დარეკეთ შუადღის შემდეგ|დაბადების დღე მაისში|ოფისი მე-2 სართულზე"},
};

// House numbers as addresses write them, with the ordinals, fractions and units of the keyboards
// of many countries: "%1" the number.
const char* const HouseNumbers[] = {
    "%1",    "%1",    "%1-%2", "n° %1",  "N° %1", "nº %1",     "Nº %1",         "%1.º",
    "%1.ª",  "%1º",   "%1ª",   "%1½",    "%1 ¼",  "%1 ¾",      "%1, %2° piano", "%1, %2.º",
    "%1/%2", "%1 m²", "#%1",   "%1 bis", "№ %1",  "%1, кв. %2"};

// Signs of the notes people write: temperatures, sizes, fees, quotes, brands, questions.
const char* const NoteSigns[] = {
    "Temp %1°C", "%1 µm",      "± %1 cm", "Fee £%1", "%1 €", "¥%1",        "¡Hola!",
    "¿%w?",      "«%w»",       "„%w“",    "“%w”",    "%w®",  "%w™",        "© %1",
    "%1 %",      "%1 × %2 cm", "%1 ÷ %2", "%1 m³",   "%w¹",  "D´Angelo",   "Anne\u00ADMarie",
    "§ %1",      "¶ %1",       "%1–%2 h", "%1 ¢",    "¦ %w", "%1 kg ± %2", "%w · %w"};

// These are used by the third case of reading whatever the name is, so a Katakana reading stands
// beside a name it does not match.
const char* const KatakanaReadings[] = {"ジョゼ",   "ガルシア", "マリア", "ミュラー",   "イヴァン",
                                        "エレーナ", "アリ",     "ヤン",   "ノヴァーク", "グエン"};

// Splits on every '|' into a fresh list on each call; for example "SARL|SA|SAS" gives three
// choices.
QStringList parts(const char* list) {
    return QString::fromUtf8(list).split(u'|', Qt::SkipEmptyParts);
}

// A prefix match on the language's name: the first Words entry whose Language begins the name is
// returned, else nullptr, which RandomContactLine does not check for.
const ContactWords* wordsOf(const NameLanguage& language) {
    const QString name = QString::fromUtf8(language.Language);
    for (const ContactWords& words : Words)
        if (name.startsWith(QString::fromUtf8(words.Language)))
            return &words;
    return nullptr;
}

// True `inTen` times in ten: a draw of 0..9 below `inTen`, so now(random, 5) is an even chance, 0
// never holds and 10 always does.
bool now(std::mt19937& random, int inTen) {
    return std::uniform_int_distribution(0, 9)(random) < inTen;
}

// A draw from 1 to `last`, both included, so `last` must be at least 1.
int number(std::mt19937& random, int last) {
    return std::uniform_int_distribution(1, last)(random);
}

// A pattern with %1 and %2 for numbers and %w for a word of the language.
QString filled(const char* pattern, const NameLanguage& language, std::mt19937& random) {
    // Every "%w" gets the same made word, and every "%1" the same number, because replace
    // substitutes one string for all occurrences; "%w · %w" therefore repeats one word.
    QString text = QString::fromUtf8(pattern);
    text.replace(QStringLiteral("%w"), MadeWord(language, random));
    // Both numbers are drawn whatever the pattern holds, so a pattern without "%1" or "%2" still
    // advances the generator.
    text.replace(QStringLiteral("%1"), QString::number(number(random, 250)));
    return text.replace(QStringLiteral("%2"), QString::number(number(random, 12)));
}

// A street named after a made word, its house number (made by `house`) before or after it, and
// the town after `separator`.
template <typename House>
QString address(const NameLanguage& language, const char* streets, House house, const char* towns,
                const QString& separator, std::mt19937& random) {
    // Half the time the kind of street comes first ("rue X"), otherwise last ("X Straße").
    const QString street =
        now(random, 5) ? PickOne(parts(streets), random) + u' ' + MadeWord(language, random)
                       : MadeWord(language, random) + u' ' + PickOne(parts(streets), random);
    // The house number comes from the callable, so European lines fill HouseNumbers while the
    // digit lines pass `written`, which may write it in the language's own digits.
    const QString number = house();
    // The number leads the street three times in ten ("12 rue X"), otherwise follows it ("rue X
    // 12"); the town always comes last, after `separator`.
    return (now(random, 3) ? number + u' ' + street : street + u' ' + number) + separator +
           PickOne(parts(towns), random);
}

// The European overload: house numbers from HouseNumbers and a fixed ", " before the town, so each
// address it makes holds a comma and joined always quotes it.
QString address(const NameLanguage& language, const ContactWords& words, std::mt19937& random) {
    return address(
        language, words.Streets,
        [&] { return filled(PickFrom(HouseNumbers, random), language, random); }, words.Towns,
        QStringLiteral(", "), random);
}

// Three arrangements of a made name and a legal form, chosen evenly; with name "Xy" and form
// "GmbH" they give "Xy GmbH", "GmbH Xy" or "GmbH «Xy»".
QString company(const NameLanguage& language, const char* forms, std::mt19937& random) {
    const QString name = MadeWord(language, random);
    const QString form = PickOne(parts(forms), random);
    switch (std::uniform_int_distribution(0, 2)(random)) {
    case 0:
        return name + u' ' + form;
    case 1:
        return form + u' ' + name;
    default:
        return form + QStringLiteral(" «") + name + u'»';
    }
}

// A note from the language's list, to which half the time ", " and a filled NoteSigns pattern are
// added, e.g. "Ring efter lunch, Temp 37°C".
QString note(const NameLanguage& language, const ContactWords& words, std::mt19937& random) {
    const QString text = PickOne(parts(words.Notes), random);
    return now(random, 5)
               ? text + QStringLiteral(", ") + filled(PickFrom(NoteSigns, random), language, random)
               : text;
}

// One of three readings, chosen evenly: empty, the name's last space-separated part (the whole
// name when it has no space, empty for an empty name), or a fixed Katakana reading.
QString reading(const QString& name, std::mt19937& random) {
    switch (std::uniform_int_distribution(0, 2)(random)) {
    case 0:
        return {};
    case 1:
        return name.section(u' ', -1);
    default:
        return QString::fromUtf8(PickFrom(KatakanaReadings, random));
    }
}

// The fields as a line: a field that holds the file's delimiter is quoted, as spreadsheets
// write it.
QString joined(QStringList fields) {
    // A field is quoted only when it contains an ASCII ','; the Arabic comma used by some
    // separators is not ',' so it leaves the field unquoted. Empty fields stay empty and give ",,"
    // runs.
    for (QString& field : fields)
        if (field.contains(u','))
            field = u'"' + field + u'"';
    // For example {"Ana", "", "Rua X 12, Lisboa"} becomes: Ana,,"Rua X 12, Lisboa".
    return fields.join(u',');
}

// Applies the form to the whole joined line, quotes and commas included, which neither case change
// nor NFD alters.
QString inForm(const QString& line, ContactLineForm form) {
    // Capitals for LetterForm::Capitals, toLower for Small, and the line as it is for any other
    // letter form.
    const QString letters = form.Letters == LetterForm::Capitals ? Capitals(line)
                            : form.Letters == LetterForm::Small  ? line.toLower()
                                                                 : line;
    // Decomposition runs after the case change, so capitalised and lowered letters are also split
    // into base letters and combining marks.
    return form.Decomposed ? letters.normalized(QString::NormalizationForm_D) : letters;
}

// Names in Latin letters of the languages of the Arabic script, as their speakers spell them in
// contact files abroad ("Reza Karimi"): ASCII letters only.
const NameLanguage LatinNames[] = {
    {"Persian in Latin letters", "b p t j ch kh d r z zh s sh f gh k g l m n v h y",
     "a e i o u a e ou ei", "n r d m s z sh"},
    {"Dari in Latin letters", "b p t j ch kh d r z s sh f q k g l m n w h y", "a e i o u a ai aw",
     "n r d m l"},
    {"Pashto in Latin letters", "b p t j ch kh d r z zh s sh x f q k g gh l m n w h y",
     "a e i o u a ai aw", "n r l m"},
    {"Urdu in Latin letters", "b bh p t th j ch d dh r z s sh f q k kh g gh l m n w h y",
     "a e i o u aa ee oo ai", "n r l m d"},
    {"Arabic in Latin letters", "b t th j h kh d dh r z s sh f q k l m n h w y",
     "a i u a a ee oo ai", "n r d m l b"},
};

// Each table is indexed by an ASCII digit's value in inDigits, so each must hold ten single UTF-16
// units in 0..9 order; entries of DigitWords point at these constants, and RandomDigitContactLine
// tells N'Ko apart by comparing the pointer.
constexpr const char16_t* PersianDigits = u"۰۱۲۳۴۵۶۷۸۹";
constexpr const char16_t* ArabicIndicDigits = u"٠١٢٣٤٥٦٧٨٩";
constexpr const char16_t* NkoDigits = u"߀߁߂߃߄߅߆߇߈߉";

// What a contact file of a language that writes its numbers in the digits of the Arabic script
// or N'Ko holds, in that script or in Latin letters, each list parted by "|": kinds of street,
// house numbers ("%1" the number, "%2" a small one), what parts the town from the street (the
// Arabic comma among them, with a blank and without), towns, legal forms of companies, notes
// ("%2" a small number; "%d", "%t" and "%p" the decimal and thousands separators and the percent
// sign: amounts, areas, shares and discounts), postcodes and telephone numbers ("#" a digit);
// and the ten digits.
struct DigitContactWords {
    // The name DigitLanguageName returns for this entry.
    const char* Language;
    // Matched exactly, first against LatinNames and then against NameLanguages(); with no match
    // the names fall back to LatinNames[0].
    const char* Names; // the name of its names in LatinNames or NameLanguages()
    const char* Streets;
    const char* HouseNumbers;
    // One of these is passed whole to address as the text before the town; a pick that holds an
    // ASCII ',' makes joined quote the address, one with only the Arabic comma does not.
    const char* Separators;
    const char* Towns;
    const char* CompanyForms;
    const char* Notes;
    // In these and the phones each '#' becomes an ASCII digit in numbered, before `written` may
    // turn the digits into the language's own.
    const char* Postcodes;
    const char* Phones;
    // Besides converting digits, this decides the number signs: any table but NkoDigits gets the
    // Arabic-script signs.
    const char16_t* Digits;
};

// Indexed by DigitLanguageName and RandomDigitContactLine; DigitLanguageCount gives the count, so
// the order of the entries is the order of the indexes.
const DigitContactWords DigitWords[] = {
    {"Persian (Iran)", "Persian",
     "خیابان|کوچه|بلوار|میدان|بن‌بست|گذر",
     "پلاک %1|پلاک %1، واحد %2|واحد %2|طبقه %2|کوچه %2|%1", "، |،|, | - ",
     "تهران|مشهد|اصفهان|شیراز|تبریز|کرج|قم", "سهامی خاص|با مسئولیت محدود|و شرکا|تعاونی",
     "بعد از ساعت %2 تماس بگیرید|دفتر در طبقه %2|زنگ %2|تولد در اردیبهشت|تخفیف %2%p|سهم %2%d%2%p|"
     "متراژ %1%d%2 متر|بدهی %1%t### ریال",
     "#####-#####|##########|#####",
     "+98 21 #### ####|021-####-####|09## ### ####|+98 9## ### ####", PersianDigits},
    {"Persian in Latin letters", "Persian in Latin letters",
     "Khiaban|Kuche|Bolvar|Meydan|Ave.|St.|Sq.",
     "No. %1|Pelak %1|%1|Vahed %2|Tabaghe %2|Kuche %2|%1/%2", ", |،|، | - ",
     "Tehran|Mashhad|Esfahan|Shiraz|Tabriz|Karaj|Qom", "Co.|Ltd.|& Partners|Group|Sherkat",
     "Call after %2 pm|Office on floor %2|Bell %2|Closed on Fridays|Discount %2%p|Share %2%d%2%p|"
     "Area %1%d%2 m²|Balance %1%t### Rials",
     "#####-#####|##########|#####",
     "+98 21 #### ####|021-####-####|09## ### ####|+98 9## ### ####", PersianDigits},
    {"Dari (Afghanistan)", "Persian", "سرک|کوچه|جاده|چهارراهی|ناحیه",
     "خانه %1|ناحیه %2|کوچه %2|منزل %2|%1", "، |،|, | - ",
     "کابل|هرات|مزار شریف|کندز|بامیان|جلال‌آباد",
     "شرکت|لمیتد|و شرکا",
     "بعد از ساعت %2 زنگ بزنید|دفتر در منزل %2|روز جمعه بسته|تخفیف %2%p|"
     "مساحت %1%d%2 متر|باقی %1%t### افغانی",
     "####", "+93 7# ### ####|07## ### ###|+93 20 ### ####", PersianDigits},
    {"Dari in Latin letters", "Dari in Latin letters", "Sarak|Kocha|Jada|Chaharrahi|Wat",
     "Khana %1|No. %1|%1|Kocha %2|Nahia %2|Apt. %2", ", |،|، | - ",
     "Kabul|Herat|Mazar-i-Sharif|Kunduz|Bamyan|Jalalabad", "Co.|Ltd.|Trading Co.|& Brothers",
     "Call after %2 pm|Office on floor %2|Closed on Fridays|Discount %2%p|Area %1%d%2 m2|"
     "Balance %1%t### AFN",
     "####", "+93 7# ### ####|07## ### ###|+93 20 ### ####", PersianDigits},
    {"Pashto", "Pashto", "سړک|کوڅه|لار|څلورلارې", "کور %1|کوڅه %2|سړک %2|ناحیه %2|%1",
     "، |،|, | - ", "کابل|کندهار|جلال‌آباد|پېښور|خوست|غزني",
     "شرکت|لمیټډ|او شریکان",
     "له %2 بجو وروسته زنګ ووهئ|دفتر په %2 پوړ کې|تخفیف %2%p|%1%t### افغانۍ", "####|#####",
     "+93 7# ### ####|07## ### ###|+92 91 #######", PersianDigits},
    {"Pashto in Latin letters", "Pashto in Latin letters", "Sarak|Kochai|Lar|Chowk|Road",
     "Kor %1|No. %1|%1|Kochai %2|Sarak %2", ", |،|، | - ",
     "Kabul|Kandahar|Jalalabad|Peshawar|Khost|Ghazni", "Co.|Ltd.|Traders|& Sons",
     "Call after %2 pm|Office on floor %2|Discount %2%p|Balance %1%t### AFN", "####|#####",
     "+93 7# ### ####|07## ### ###|+92 91 #######", PersianDigits},
    {"Urdu (Pakistan)", "Urdu", "روڈ|سڑک|گلی|محلہ|چوک|بازار",
     "مکان %1|گلی نمبر %2|بلاک %2|فلیٹ %2|سیکٹر %2|%1", "، |،|, | - ",
     "کراچی|لاہور|اسلام آباد|راولپنڈی|پشاور|کوئٹہ|ملتان", "پرائیویٹ لمیٹڈ|اینڈ سنز|ٹریڈرز",
     "شام %2 بجے کے بعد فون کریں|دفتر منزل %2 پر|جمعہ کو بند۔|رعایت %2%p|"
     "رقبہ %2%d%2 مرلہ|بقایا %1%t### روپے",
     "#####", "+92 3## #######|03##-#######|042-########|+92 21 ########", PersianDigits},
    {"Urdu in Latin letters", "Urdu in Latin letters",
     "Road|Street|Gali|Mohalla|Chowk|Bazaar|Block",
     "House %1|Plot %1|Flat %2|Block %2|Street %2|Sector G-%2|%1-%2|Gali %2", ", |،|، | - ",
     "Karachi|Lahore|Islamabad|Rawalpindi|Peshawar|Quetta|Multan",
     "Pvt. Ltd.|& Sons|Traders|Enterprises|Co.",
     "Call after %2 pm|Office on floor %2|Closed on Friday|Discount %2%p|Plot %2%d%2 marla|"
     "Balance Rs. %1%t###",
     "#####", "+92 3## #######|03##-#######|042-########|+92 21 ########", PersianDigits},
    {"Arabic (Egypt)", "Arabic", "شارع|طريق|ميدان|حارة", "رقم %1|عمارة %1|شقة %2|الطابق %2|%1",
     "، |،|, | - ", "القاهرة|الإسكندرية|الجيزة|أسوان|طنطا|المنصورة", "ش.م.م|وشركاه|للتجارة",
     "الاتصال بعد الساعة %2|المكتب في الطابق %2|مغلق يوم الجمعة|خصم %2%p|"
     "المساحة %1%d%2 م²|الرصيد %1%t### جنيه",
     "#####", "+20 1# #### ####|01# #### ####|02 #### ####", ArabicIndicDigits},
    {"Arabic (Egypt) in Latin letters", "Arabic in Latin letters", "Shari'|St.|Midan|Tariq|Road",
     "No. %1|%1|Bldg %1|Apt %2|Floor %2", ", |،|، | - ",
     "Cairo|Alexandria|Giza|Aswan|Tanta|Mansoura", "Co.|& Partners|Trading|Group",
     "Call after %2 pm|Office on floor %2|Closed on Friday|Discount %2%p|Area %1%d%2 sqm|"
     "Balance EGP %1%t###",
     "#####", "+20 1# #### ####|01# #### ####|02 #### ####", ArabicIndicDigits},
    {"Arabic (Saudi Arabia)", "Arabic", "طريق|شارع|حي|ميدان", "مبنى %1|وحدة %2|الدور %2|%1",
     "، |،|, | - ", "الرياض|جدة|مكة المكرمة|الدمام|الطائف|المدينة المنورة",
     "ذ.م.م|مؤسسة|شركة مساهمة|وشركاه",
     "الاتصال بعد الساعة %2|المكتب في الدور %2|خصم %2%p|الرصيد %1%t### ريال", "#####|#####-####",
     "+966 5# ### ####|05# ### ####|011 ### ####", ArabicIndicDigits},
    {"Arabic (Saudi Arabia) in Latin letters", "Arabic in Latin letters",
     "Tariq|St.|Road|Hay|Dist.", "Bldg %1|%1|Unit %2|Floor %2|No. %1", ", |،|، | - ",
     "Riyadh|Jeddah|Makkah|Dammam|Taif|Madinah", "LLC|Est.|Trading Est.|Co.|& Partners",
     "Call after %2 pm|Office on floor %2|Discount %2%p|Balance SAR %1%t###", "#####|#####-####",
     "+966 5# ### ####|05# ### ####|011 ### ####", ArabicIndicDigits},
    {"Arabic (Iraq)", "Arabic", "شارع|محلة|زقاق|حي", "دار %1|محلة %1|زقاق %2|%1", "، |،|, | - ",
     "بغداد|البصرة|الموصل|أربيل|النجف|كربلاء", "شركة|وشركاه|للتجارة العامة",
     "الاتصال بعد الساعة %2|المكتب في الطابق %2|خصم %2%p|المساحة %1%d%2 م²", "#####",
     "+964 7## ### ####|07## ### ####", ArabicIndicDigits},
    {"Arabic (Iraq) in Latin letters", "Arabic in Latin letters", "Shari'|St.|Mahalla|Zuqaq|Hay",
     "Dar %1|Mahalla %1|Zuqaq %2|%1|No. %1", ", |،|، | - ",
     "Baghdad|Basra|Mosul|Erbil|Najaf|Karbala", "Co.|Trading Co.|& Sons|Group",
     "Call after %2 pm|Office on floor %2|Discount %2%p|Area %1%d%2 sqm", "#####",
     "+964 7## ### ####|07## ### ####", ArabicIndicDigits},
    {"Manding in N'Ko", "Manding in N'Ko", "ߛߌߟߊ|ߞߐߣߐ|ߓߟߏ", "%1|%1A|BP %1", ", | - ",
     "ߓߡߊ߬ߞߐ߬|ߞߣߊߞߙߌ|ߛߌߞߊߛߏ|ߞߊߣߞߊ߲", "ߞߐ߲ߔߊ߲ߦߌ|SARL", "ߊ߬ ߥߟߋ߫ ߥߎ߬ߟߊ߫ ߝߍ߬ %2", "BP ###",
     "+223 ## ## ## ##|+224 ### ## ## ##", NkoDigits},
};

// Looks up the NameLanguage used to make names for a digit language by the entry's Names string.
const NameLanguage& digitNames(const DigitContactWords& words) {
    const std::string_view names = words.Names;
    for (const NameLanguage& language : LatinNames)
        if (language.Language == names)
            return language;
    for (const NameLanguage& language : NameLanguages())
        if (language.Language == names)
            return language;
    // With no match anywhere, the first Latin-letter names are used rather than failing.
    return LatinNames[0];
}

// A pattern's "#" each a digit, "%1" a house number and "%2" a small one.
QString numbered(const QString& pattern, std::mt19937& random) {
    // "%1" becomes 1..250 and "%2" 1..12, each the same value wherever it appears, as in filled.
    QString text = pattern;
    text.replace(QStringLiteral("%1"), QString::number(number(random, 250)));
    text.replace(QStringLiteral("%2"), QString::number(number(random, 12)));
    // Each '#' gets its own digit, so "09## ### ####" becomes e.g. "0947 381 0562"; other
    // characters, "%d", "%t" and "%p" included, are left for later steps.
    for (QChar& c : text)
        if (c == u'#')
            c = QChar(u'0' + std::uniform_int_distribution(0, 9)(random));
    return text;
}

// Maps each ASCII digit c to digits[c - '0'] and leaves every other character as it is, so a text
// without ASCII digits comes back unchanged.
QString inDigits(QString text, const char16_t* digits) {
    for (QChar& c : text)
        if (c >= u'0' && c <= u'9')
            c = QChar(digits[c.unicode() - u'0']);
    return text;
}

// A pattern's number signs: those of the Arabic script (٫ ٬ ٪) beside its digits, else ASCII's.
QString withNumberSigns(QString text, bool arabic) {
    // Called after inDigits; for example "Share 7%d3%p" becomes "Share 7.3%" with ASCII signs, or
    // gets the Arabic decimal separator and percent sign when `arabic` is set.
    text.replace(QStringLiteral("%d"), arabic ? QStringLiteral("٫") : QStringLiteral("."));
    text.replace(QStringLiteral("%t"), arabic ? QStringLiteral("٬") : QStringLiteral(","));
    return text.replace(QStringLiteral("%p"), arabic ? QStringLiteral("٪") : QStringLiteral("%"));
}

// The words of consonants that contact files of the Cyrillic languages hold without a full stop:
// a flat, a square, a block, a building, a structure, years, units and amounts, legal forms in
// small letters and capitalised; "%y" a span of years.
const char* const ConsonantWords[] = {
    "кв %2",   "д %1, кв %2", "%1 кв", "пл %w", "бл %2", "зд %1", "стр %2", "%y гг",
    "%2 кг",   "%1 км",       "%1 мм", "%1 см", "%1 мг", "%1 мл", "%1 шт",  "%2 млн",
    "%2 млрд", "жк %w",       "Жк %w", "хк %w", "Хк %w", "чп %w", "Чп %w",  "кфх %w"};

// The letters of the Arabic script of two bytes in UTF-8 that Arabic, Persian and Urdu words
// are written with, and the number signs of the script: ٪ ٫ ٬ and the date separator ؍ with the
// two signs beside it.
constexpr std::u16string_view ArabicLetters = u"ءآأؤإئابةتثجحخدذرزسشصضطظعغفقكلمنهوىيپچژکگیۀے";
// Six signs, each one UTF-16 unit, picked evenly by RandomArabicSignLine.
constexpr std::u16string_view ArabicNumberSigns = u"٪٫٬؍؎؏";

// Draws an index from 0 to size() - 1 inclusive, so each listed letter has an even chance; this
// relies on every letter being a single UTF-16 unit.
QChar arabicLetter(std::mt19937& random) {
    return ArabicLetters[std::uniform_int_distribution<std::size_t>(0, ArabicLetters.size() -
                                                                           1)(random)];
}

} // namespace

// A line of a name, a phone number and, in the second and/or fourth column, a consonant word from
// ConsonantWords; the language only feeds the name and the made word of "%w".
QString RandomConsonantWordLine(const NameLanguage& language, ContactLineForm form,
                                std::mt19937& random) {
    // filled leaves "%y" untouched, so the span of years is filled just below.
    QString words = filled(PickFrom(ConsonantWords, random), language, random);
    // A start year from 1950 to 2020 and an end one to nine years later: start 1987 with a draw of
    // 3 gives "1987-1990", so "%y гг" becomes "1987-1990 гг".
    const int year = std::uniform_int_distribution(1950, 2020)(random);
    words.replace(QStringLiteral("%y"),
                  QStringLiteral("%1-%2").arg(year).arg(year + number(random, 9)));
    // The two placements of the words are drawn independently, half a chance each, so a line holds
    // them in both columns, in one, or (a quarter of the time) in neither.
    const QStringList fields = {RandomName(language, random), now(random, 5) ? words : QString(),
                                QStringLiteral("+7 7%1 %2 %3")
                                    .arg(number(random, 99), 2, 10, QChar(u'0'))
                                    .arg(number(random, 999), 3, 10, QChar(u'0'))
                                    .arg(number(random, 9999), 4, 10, QChar(u'0')),
                                now(random, 5) ? QString() : words};
    // The phone above pads its parts with zeros to 2, 3 and 4 digits: draws 5, 42 and 7 give "+7
    // 705 042 0007".
    return inForm(joined(fields), form);
}

// A two-field line that puts one of the Arabic-script number signs either right after a short word
// of Arabic letters or between the parts of a date written in Arabic-Indic or Persian digits.
QString RandomArabicSignLine(ContactLineForm form, std::mt19937& random) {
    const QChar sign = ArabicNumberSigns[std::uniform_int_distribution<std::size_t>(
        0, ArabicNumberSigns.size() - 1)(random)];
    // Arabic-Indic or Persian digits, an even chance each, for the whole date.
    const char16_t* digits = now(random, 5) ? ArabicIndicDigits : PersianDigits;
    QString word;
    // One to four random letters of the Arabic script.
    for (int n = std::uniform_int_distribution(1, 4)(random); n > 0; --n)
        word += arabicLetter(random);
    // The sign glued after a word, or among the digits of a date after a town.
    const QString date = inDigits(
        QString::number(std::uniform_int_distribution(1380, 1405)(random)) + sign +
            QString::number(number(random, 12)) + sign + QString::number(number(random, 29)),
        digits);
    // Half the time the word with the sign glued on; otherwise, evenly, "Kabul " and the date, or
    // the word, a blank and the date. So the three cases come out one half, one quarter and one
    // quarter.
    const QString field = now(random, 5)   ? word + sign
                          : now(random, 5) ? QStringLiteral("Kabul ") + date
                                           : word + u' ' + date;
    // The second field is a phone number in ASCII digits, "03-" and two numbers of four digits
    // each.
    return inForm(joined({field, QStringLiteral("03-%1-%2")
                                     .arg(std::uniform_int_distribution(1000, 9999)(random))
                                     .arg(std::uniform_int_distribution(1000, 9999)(random))}),
                  form);
}

// The bound for the `language` index of DigitLanguageName and RandomDigitContactLine.
std::size_t DigitLanguageCount() {
    return std::size(DigitWords);
}

// Indexes DigitWords directly, so `language` must be below DigitLanguageCount().
const char* DigitLanguageName(std::size_t language) {
    return DigitWords[language].Language;
}

// Builds one line in the same column order as RandomContactLine: name, reading, postcode, address,
// phone, company, email and note. The numbers are written in the language's own digits or in ASCII
// ones, and the number signs follow the digits chosen.
QString RandomDigitContactLine(std::size_t language, ContactLineForm form, std::mt19937& random) {
    const DigitContactWords& words = DigitWords[language];
    const NameLanguage& names = digitNames(words);
    // One fullness per line: each optional field appears with fill/10 chance, so a line with fill
    // 2 is mostly empty and one with fill 9 nearly full.
    const int fill = std::uniform_int_distribution(1, 9)(random);
    // make is called only when the field is kept, so a skipped field draws nothing more from
    // random.
    const auto maybe = [&](const auto& make) { return now(random, fill) ? make() : QString(); };
    // Each number in the language's digits seven times in ten, else in ASCII ones; the telephone
    // number in them where no other number is.
    bool own = false;
    // Fills a pattern's numbers and '#'s, then seven times in ten turns the digits into the
    // language's own and uses the matching signs; otherwise it keeps ASCII digits and ASCII signs.
    const auto written = [&](const QString& pattern) {
        const QString text = numbered(pattern, random);
        if (!now(random, 7))
            return withNumberSigns(text, false);
        const QString inOwn = inDigits(text, words.Digits);
        // Only set when conversion changed something, that is when the text held an ASCII digit; a
        // note without a number does not count.
        own = own || inOwn != text;
        // N'Ko digits are paired with ASCII signs, every other table with the Arabic-script signs.
        return withNumberSigns(inOwn, words.Digits != NkoDigits);
    };
    // Two made words from digitNames' names eight times in ten, else no name.
    const QString name =
        now(random, 8) ? MadeWord(names, random) + u' ' + MadeWord(names, random) : QString();
    // The braced list evaluates its elements in order, so the draws happen column by column; the
    // phone must stay at index 4 for the conversion below.
    QStringList fields = {
        name,
        maybe([&] { return reading(name, random); }),
        maybe([&] { return written(PickOne(parts(words.Postcodes), random)); }),
        maybe([&] {
            return address(
                names, words.Streets,
                [&] { return written(PickOne(parts(words.HouseNumbers), random)); }, words.Towns,
                PickOne(parts(words.Separators), random), random);
        }),
        written(PickOne(parts(words.Phones), random)),
        name.isEmpty() ? company(names, words.CompanyForms, random)
                       : maybe([&] { return company(names, words.CompanyForms, random); }),
        maybe([&] { return QStringLiteral("info%1@example.org").arg(number(random, 99)); }),
        maybe([&] { return written(PickOne(parts(words.Notes), random)); })};
    // Every phone pattern holds '#', so converting it always yields own digits: each line ends up
    // with at least one number in the language's own digits. Phones carry no "%d", "%t" or "%p",
    // so their ASCII signs need no change.
    if (!own)
        fields[4] = inDigits(fields[4], words.Digits);
    return inForm(joined(fields), form);
}

// Must hold for `language` before RandomContactLine is called with it, since that call
// dereferences wordsOf's result unchecked.
bool HasContactWords(const NameLanguage& language) {
    return wordsOf(language) != nullptr;
}

// Builds one line of eight columns: name, reading, a number up to 99999 where the digit lines put
// a postcode, address, phone, company, email and note.
QString RandomContactLine(const NameLanguage& language, ContactLineForm form,
                          std::mt19937& random) {
    // Null when HasContactWords(language) is false, which is why the caller must check first.
    const ContactWords& words = *wordsOf(language);
    // How full the line is: from a name or a company and little else to every field.
    const int fill = std::uniform_int_distribution(1, 9)(random);
    const auto maybe = [&](const auto& make) { return now(random, fill) ? make() : QString(); };
    // A name eight times in ten; when it is missing, the company column below is always filled, so
    // every line has a name or a company.
    const QString name = now(random, 8) ? RandomName(language, random) : QString();
    // The phone is the one field that is never dropped; e.g. draws 49, 30 and 1234567 give "+49 30
    // 1234567". The email is "info" and 1..99 at example.org.
    QStringList fields = {
        name,
        maybe([&] { return reading(name, random); }),
        maybe([&] { return QString::number(number(random, 99999)); }),
        maybe([&] { return address(language, words, random); }),
        QStringLiteral("+%1 %2 %3")
            .arg(number(random, 99))
            .arg(number(random, 999))
            .arg(number(random, 9999999)),
        name.isEmpty() ? company(language, words.CompanyForms, random)
                       : maybe([&] { return company(language, words.CompanyForms, random); }),
        maybe([&] { return QStringLiteral("info%1@example.org").arg(number(random, 99)); }),
        maybe([&] { return note(language, words, random); })};
    // The European address always holds ", " and so is quoted whenever it appears; inForm then
    // changes case and decomposition over the whole line.
    return inForm(joined(fields), form);
}
