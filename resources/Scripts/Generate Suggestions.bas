// Generate Suggestions
// Shows: driving the main window as a user would. The script chooses a lottery,
// sets the projection parameters and filters, sets the scope to the whole
// history (which allows the deepest search) and presses Start. The order
// matters, as it does by hand: choose the lottery first (it loads its saved
// parameters), the mode before the rejection filters, the assertion filters
// before the rejection filters, the scope before the depth, and Start last.
// The run goes on after the script ends: its suggestions appear on the main
// window's "Projection Results" tab, and the script "Check Suggestions" reads
// them back. When Start refuses the run (a lottery with too few drawings for
// the search), the main window says why, the listed suggestions stay, and the
// script reports the refusal.
// It works on the first lotto-type lottery; put its name in LotteryName to
// choose another.

Const LotteryName As String = ""
Const DeepestDepth = 10

Function ChosenName() As String
  If LotteryName <> "" Then Return LotteryName
  Dim rows As String = SQLSelect("select LOTTERYNAME from LOTTERIES" & _
      " where TABLETYPE = 'L' order by LOTTERYNAME")
  If rows = "RecordSet is NIL." Then Return ""
  Return NthField(rows, GetEOL(), 1)
End Function

// The entry of the main window's lottery list that shows `name`: the lotteries
// are listed by name after the entry "(Select lottery from this list)", which
// is entry 0.
Function ChooserIndex(name As String) As Integer
  Dim list As String = SQLSelect("select LOTTERYNAME from LOTTERIES" & _
      " order by LOTTERYNAME collate nocase")
  Dim names() As String = Split(list, GetEOL())
  For i As Integer = 0 To Ubound(names)
    If names(i) = name Then Return i + 1
  Next
  Return 0
End Function

Dim name As String = ChosenName()
If ChooserIndex(name) = 0 Then
  Print "There is no lotto-type lottery to generate suggestions for yet."
Else
  SelectLottery ChooserIndex(name)
  Dim quoted As String = "'" & ReplaceAll(name, "'", "''") & "'"
  Dim found As String = SQLSelect("select LOTTERYTABLE from LOTTERIES" & _
      " where LOTTERYNAME = " & quoted)
  Dim table As String = NthField(found, GetEOL(), 1)

  SetAnalysisEngine_Mode 0            ' Pool Temperature
  SetAnalysisEngine_Engine 2          ' Forecast 1 (small segments)
  SetAnalysisEngine_Sectors 1         ' 3 sectors
  SetAnalysisEngine_SamplingSize 0    ' sampling size 3
  SetAssertionFilters 0               ' no assertions
  SetRejectionFilters 1 + 2           ' bits 0 and 1: Prior Drawn Numbers, Adjacent 2+
  SetLimitationFilters 0
  SetLimitationDeviation 2            ' plus or minus 3 sigma

  // The scope starts at the oldest drawing; setting it moves the depth slider
  // to the deepest depth the scope allows. SetNeuralDepth takes the slider
  // position, which is the depth less 1.
  Dim count As Integer = GetRecordCount(table)
  Dim first As String = NthField(SQLSelect("select min(DRAWDATE) from " & _
      table), GetEOL(), 1)
  If first <> "" Then SetScope first
  If GetNeuralDepth() > DeepestDepth Then SetNeuralDepth DeepestDepth - 1

  Print "Lottery: " & name & " (" & count & " drawings)"
  Print "Scope from " & GetScope() & ", depth " & GetNeuralDepth()
  Print "Mode " & GetAnalysisEngine_Mode() & ", engine " & _
      GetAnalysisEngine_Engine() & ", sectors entry " & _
      GetAnalysisEngine_Sectors() & ", sampling entry " & _
      GetAnalysisEngine_SamplingSize()
  Print "Filters: rejection " & GetRejectionFilters() & ", limitation " & _
      GetLimitationFilters() & ", assertion " & GetAssertionFilters() & _
      ", deviation " & GetLimitationDev()

  Try
    GenerateSuggestions
    Print "Started: the suggestions appear on the Projection Results tab" & _
        " when the run ends."
  Catch refusal
    Print "Not started: " & refusal.Message
  End Try
End If
