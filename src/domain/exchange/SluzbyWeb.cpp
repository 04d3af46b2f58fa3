#include "domain/exchange/SluzbyWeb.h"

namespace {

QList<TSoapOperace> sestav()
{
    const QString tipy = QString::fromLatin1(TipsServiceNamespaceBase) + QStringLiteral("/ZondalTipy/Zondal");
    auto tip = [&](const char* rozhrani, const char* operace, QStringList parametry, const char* vysledek,
                   const char* element, bool volana = true) {
        TSoapOperace o;
        o.Rozhrani = QString::fromLatin1(rozhrani);
        o.Operace = QString::fromLatin1(operace);
        o.Parametry = std::move(parametry);
        o.Vysledek = QString::fromLatin1(vysledek);
        o.VysledekElement = QString::fromLatin1(element);
        o.Namespace = tipy;
        o.SoapAction = tipy + QLatin1Char('/') + o.Operace;
        o.Kodovani = QStringLiteral("utf-8");
        o.Volana = volana;
        return o;
    };
    const QString brana = QString::fromLatin1(TipsServiceNamespaceBase) + QStringLiteral("/SOAPGateWay/message/");
    auto port = [&](const char* rozhrani, const char* operace, QStringList parametry, const char* akce) {
        TSoapOperace o;
        o.Rozhrani = QString::fromLatin1(rozhrani);
        o.Operace = QString::fromLatin1(operace);
        o.Parametry = std::move(parametry);
        o.Vysledek = QStringLiteral("string");
        o.Namespace = brana;
        o.SoapAction = QString::fromLatin1(TipsServiceNamespaceBase) + QString::fromLatin1(akce);
        o.Kodovani = QStringLiteral("UTF-8");
        o.Volana = false;
        return o;
    };
    return {
        tip("TipyKZapasuSoap", "TipyKZapasu", {"id_user: Int64", "IDMatch: Int64", "IDuser: Int64"}, "string",
            "TipyKZapasuResult"),
        tip("SeznamZapasuSoap", "SeznamZapasu", {}, "string", "SeznamZapasuResult", false),
        tip("NactiTipySoap", "NactiTipy", {"SHAValue: string", "Vstup: string"}, "string", ""),
        tip("KolikTipuSoap", "KolikTipu", {"Id_Zondal: string"}, "Integer", ""),
        tip("UzivateleSoap", "Uzivatele", {"IDSoutez: Int64"}, "string", "UzivateleResult"),
        tip("PosliJmenoSoap", "PosliJmeno", {"SHAValue: string", "IDZondal: string"}, "string", "PosliJmenoResult"),
        tip("ZmenJmenoSoap", "ZmenJmeno", {"SHAValue: string", "IDZondal: string", "NoveJmeno: string"}, "string", ""),
        tip("DoplnZapasySoap", "DoplnZapasy", {"vstup: string", "id_bet: Integer"}, "string", "", false),
        tip("VsechnyTipySoap", "VsechnyTipy", {"id_user: Int64", "ID_Comp: Int64"}, "string", "VsechnyTipyResult"),
        port("BetRadarSoapPort", "PostData", {"Username: string", "MAC: string", "XML: string"},
             "/SOAPGateWay/action/BetRadar.PostData"),
        port("BetInterfaceSoapPort", "PrepareBet",
             {"Username: string", "MAC: string", "PhoneNo: string", "XML: string"},
             "/SOAPGateWay/action/BetInterface.PrepareBet"),
    };
}

}  // namespace

const QList<TSoapOperace>& SoapOperace()
{
    static const QList<TSoapOperace> seznam = sestav();
    return seznam;
}

const TSoapOperace* NajdiSoapOperaci(const QString& operace)
{
    for (const TSoapOperace& o : SoapOperace()) {
        if (o.Operace.compare(operace, Qt::CaseInsensitive) == 0)
            return &o;
    }
    return nullptr;
}
